/*
 * Builds the main window's nested tabs and turns clicks in them into writes to the shared options
 * record and calls on MainWindowActions. The builders lean on FLTK's current group: a new widget
 * lands in the group opened last, so the order of constructors and end() calls decides where it
 * sits. Callbacks are plain functions that get back to the MainWindow record through their
 * window's user data. The custom tab's radio buttons write to the options as they are clicked, and
 * a start button later plays whatever the record then holds. Highscore lists travel through disk:
 * the actions write the page, then the view loads it.
 */
#include "ui/main_window.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Help_View.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Value_Slider.H>

#include "common/checked_file.h"
#include "common/log.h"
#include "common/metaball_params.h"
#include "common/translation.h"
#include "options/options.h"
#include "ui/keyboard_focus.h"
#include "ui/options_window.h"
#include "ui/quick_start.h"

namespace mossbrick {
namespace {

// Every widget of both windows reaches the record through its window.
MainWindow& mainWindowOf(Fl_Widget* w) {
    // A top-level window has no window above it, so window() is null when the window's own
    // callback (onClose) asks; then w itself carries the record.
    Fl_Widget* top = w->window() ? w->window() : w;
    return *static_cast<MainWindow*>(top->user_data());
}

// ---- Starting games ----------------------------------------------------------

// The highscore pages' "watch" links play their replay; every other link is
// followed as the view follows it.
const char* onHighscoreLink(Fl_Widget* w, const char* uri) {
    const std::string_view link = uri ? uri : "";
    // Returning the address lets the view follow the link; the null at the end tells it that the
    // link has been dealt with, so it does not try to load the replay as a page.
    if (!link.ends_with(".mbreplay")) return uri;
    mainWindowOf(w).actions->watchReplayLink(std::string(link));
    return nullptr;
}

// The options have to be written before startGame, which takes the variant from them. The false
// marks a game of the player's own, not the demonstration.
void startQuick(Fl_Widget* w, QuickStart start) {
    applyQuickStart(options, start);
    mainWindowOf(w).actions->startGame(false);
}

void onStartNormal(Fl_Widget* w, void*) {
    startQuick(w, QuickStart::NormalTetris);
}
void onStartColor(Fl_Widget* w, void*) {
    startQuick(w, QuickStart::ColorTetris);
}
void onStartTintrow(Fl_Widget* w, void*) {
    startQuick(w, QuickStart::Tintrow);
}
void onStartPuzzle(Fl_Widget* w, void*) {
    startQuick(w, QuickStart::Puzzle);
}
// "OK" of the quick tab: the demonstration's variant, played by the player.
void onQuickOk(Fl_Widget* w, void*) {
    startQuick(w, QuickStart::ColorTetris);
}
// The custom tab's buttons start whatever variant was written last.
void onStartCustom(Fl_Widget* w, void*) {
    mainWindowOf(w).actions->startGame(false);
}
// Plays the variant the options hold at this moment, just as onStartCustom does; only the
// demonstration flag differs.
void onComputerDemo(Fl_Widget* w, void*) {
    mainWindowOf(w).actions->startGame(true);
}

// ---- The custom tab's radio buttons --------------------------------------------

// What a radio button of the custom tab writes when it is switched on.
struct VariantChoice {
    // A pointer to member, so that one callback can serve all five groups of the custom tab,
    // whichever option they set.
    std::int32_t Options::*field;
    std::int32_t value;
};

void onVariantChoice(Fl_Widget* w, void* data) {
    // A button that is off writes nothing, so only the newly chosen one of a group reaches the
    // options. The entry at kHeightChoices[2], for instance, sets options.pheight to 2.
    if (!static_cast<Fl_Button*>(w)->value()) return;
    const auto& choice = *static_cast<const VariantChoice*>(data);
    options.*choice.field = choice.value;
}

// clang-format off
const VariantChoice kTileChoices[] = {{&Options::tile_style, 0}, {&Options::tile_style, 1},
                                      {&Options::tile_style, 2}};
// The buttons keep pointers to the entries of these tables, so the tables must live as long as the
// window does; as constants of the namespace they last for the whole run.
const VariantChoice kStyleChoices[] = {{&Options::game_style, 0}, {&Options::game_style, 1},
                                       {&Options::game_style, 2}};
const VariantChoice kLengthChoices[] = {{&Options::game_length, 0}, {&Options::game_length, 1},
                                        {&Options::game_length, 2}};
const VariantChoice kHeightChoices[] = {{&Options::pheight, 0}, {&Options::pheight, 1},
                                        {&Options::pheight, 2}, {&Options::pheight, 3}};
const VariantChoice kWidthChoices[] = {{&Options::pwidth, 0}, {&Options::pwidth, 1},
                                       {&Options::pwidth, 2}, {&Options::pwidth, 3}};
// clang-format on

Fl_Check_Button* radio(int x, int y, int w, int h, const char* label, const VariantChoice& choice,
                       bool on = false) {
    auto* b = new Fl_Check_Button(x, y, w, h, label);
    // FLTK switches off the other radio buttons of the same parent group only. That is why each
    // question of the custom tab has a frame of its own.
    b->type(FL_RADIO_BUTTON);
    b->down_box(FL_DOWN_BOX);
    // User data is a plain void*, hence the const_cast; onVariantChoice turns it back into a const
    // pointer and only reads it.
    b->callback(onVariantChoice, const_cast<VariantChoice*>(&choice));
    // Setting a value from code does not run the callback, so this marks the button and leaves the
    // options untouched.
    if (on) b->value(1);
    return b;
}

// The Fl_Group constructor makes the new group the current one and it is returned still open:
// widgets created next go into it until the caller ends it.
Fl_Group* frame(int x, int y, int w, int h, const char* label) {
    auto* g = new Fl_Group(x, y, w, h, label);
    g->box(FL_THIN_DOWN_FRAME);
    g->align(FL_ALIGN_TOP_LEFT);
    return g;
}

// ---- Highscore lists -------------------------------------------------------------

void addListLengths(Fl_Choice& choice) {
    // The toolkit reads '/' and '&' in a choice's items as menu syntax.
    for (const char* item : {trNoop("top - 10"), trNoop("top - 20"), trNoop("top - 50"),
                             trNoop("top 100"), trNoop("all")})
        choice.add(tr(item));
    // The first item, ten rows, is chosen at the start. The items' order is what rowLimitOf counts
    // on, so a new length has to go into both lists at the same place.
    choice.value(0);
    choice.textsize(14);
}

// The view lays a table whose text wraps out to the full width one margin
// too wide, and its right side is cut off (the last game's list, with its
// long variant name). Shown at 95 % of the width it keeps that side; the
// page on disk stays as it is written, and the view keeps its name for the
// links.
void loadLastGamePage(Fl_Help_View& view) {
    // A page that could not be loaded leaves the view as it was, and there is nothing to widen or
    // narrow.
    if (!loadPage(view, kLastGamePage) || !view.value()) return;
    // Works on a copy, because value() below replaces the text this pointer leads to.
    std::string page = view.value();
    constexpr std::string_view kTable = "<table ";
    // Each search starts behind the tag just handled, so no table is found twice. "<table
    // border=1>" becomes "<table width="95%" border=1>"; a bare "<table>" does not match, as the
    // searched text ends in a space.
    for (std::size_t at = page.find(kTable); at != std::string::npos;
         at = page.find(kTable, at + kTable.size()))
        page.insert(at + kTable.size(), "width=\"95%\" ");
    view.value(page.c_str());
}

// The page is written first and then loaded, as the view shows only what is in the file. With the
// third length chosen the index is 2 and the list gets at most 50 rows.
void onQuickRefresh(Fl_Widget* w, void*) {
    MainWindow& mw = mainWindowOf(w);
    mw.actions->writeLastGamePage(rowLimitOf(mw.quickListLength->value()));
    loadLastGamePage(*mw.quickHighscores);
}

// The same path for the full lists, except that this page is shown as written, without the
// narrowed tables.
void onFullRefresh(Fl_Widget* w, void*) {
    MainWindow& mw = mainWindowOf(w);
    mw.actions->writeFullPage(rowLimitOf(mw.fullListLength->value()));
    loadPage(*mw.fullHighscores, kFullPage);
}

// ---- The expert tab -------------------------------------------------------------

double sliderValue(Fl_Widget* w) {
    // The cast is unchecked, so this may only be called from callbacks of widgets derived from
    // Fl_Valuator, as the sliders here are.
    return static_cast<Fl_Valuator*>(w)->value();
}

// The pointer is asked for anew at every move, since the game view can come and go. While it is
// null the move changes nothing but the slider itself.
void onIsoValue(Fl_Widget* w, void*) {
    if (MetaballParams* p = mainWindowOf(w).actions->metaballParams())
        p->isoValue = static_cast<float>(sliderValue(w));
}
// The grid takes the whole number of cubes, and the cube edge follows it.
void onGridSize(Fl_Widget* w, void*) {
    if (MetaballParams* p = mainWindowOf(w).actions->metaballParams())
        p->setGridSize(static_cast<int>(sliderValue(w)));
}
void onIsoScale(Fl_Widget* w, void*) {
    if (MetaballParams* p = mainWindowOf(w).actions->metaballParams())
        p->isoScale = static_cast<float>(sliderValue(w));
}
// The mixer reads the size when audio opens, so it counts from the next
// start (the options are saved at exit).
void onAudioBuffer(Fl_Widget* w, void*) {
    // The slider holds the exponent, not the size: position 6 stores 64, and its ends 3 and 12
    // store 8 and 4096.
    options.audio_buffer_size = static_cast<std::int32_t>(std::pow(2.0, sliderValue(w)));
}

// The label stands above the slider, so y has to leave room for a line of text over it. The
// starting value is only displayed; no callback runs until the player moves the slider.
Fl_Value_Slider* expertSlider(int y, int h, const char* label, double lo, double hi, double step,
                              double value, Fl_Callback* callback) {
    auto* s = new Fl_Value_Slider(40, y, 230, h, label);
    s->type(FL_HOR_SLIDER);
    s->align(FL_ALIGN_TOP_LEFT);
    s->bounds(lo, hi);
    s->step(step);
    s->value(value);
    s->callback(callback);
    return s;
}

// ---- Building ----------------------------------------------------------------------

Fl_Button* startButton(int x, const char* label, const char* tooltip, Fl_Callback* callback) {
    // The four buttons share one row: x of 5, 133, 262 and 392 with a width of 120 leaves gaps of
    // 8 to 10 pixels and ends at 512, inside the tab's right edge at 515. FLTK keeps the pointers
    // to label and tooltip without copying, so both texts must outlive the button.
    auto* b = new Fl_Button(x, 58, 120, 100, label);
    b->tooltip(tooltip);
    b->callback(callback);
    return b;
}

// Must run while newGameTabs is the current group, which makes this group one of its pages. It is
// the one page there that is not hidden, so it is in front at the start.
void buildQuickTab(MainWindow& mw) {
    mw.quickGroup = new Fl_Group(5, 50, 510, 370, tr("quick"));
    mw.startNormal = startButton(5, tr("start normal tetris"),
                                 tr("starts a simple, normal tetris game like you should know it, "
                                    "except the slightly more realistic gravity effects :-)"),
                                 onStartNormal);
    mw.startColor =
        startButton(133, tr("start color  tetris"),
                    tr("starts a tetris game, in wich you may delete lines as usual, but "
                       "you can delete colors too !"),
                    onStartColor);
    mw.startTintrow =
        startButton(262, tr("start tintrow"),
                    tr("starts a simple tintrow game, where 3 blocks of the same color "
                       "will get deleted if they are in a row or column or are diagonal "
                       "aligned."),
                    onStartTintrow);
    mw.quickHighscores = new Fl_Help_View(5, 162, 510, 228);
    mw.quickHighscores->link(onHighscoreLink);
    mw.quickRefresh = new Fl_Button(265, 395, 95, 20, tr("refresh list"));
    mw.quickRefresh->callback(onQuickRefresh);
    mw.quickListLength = new Fl_Choice(160, 395, 95, 20);
    addListLengths(*mw.quickListLength);
    mw.quickOk = new Fl_Button(475, 395, 35, 20, tr("OK"));
    mw.quickOk->labelsize(11);
    mw.quickOk->callback(onQuickOk);
    mw.startPuzzle = startButton(
        392, tr("start puzzle"),
        tr("puzzle: color tetris game with complex tiles and no time limit !"), onStartPuzzle);
    mw.quickGroup->end();
}

void buildCustomTab(MainWindow& mw) {
    mw.customGroup = new Fl_Group(5, 50, 445, 305, tr("custom"));
    // A tabs widget shows one page at a time; hiding this one while building leaves the quick page
    // in front.
    mw.customGroup->hide();

    frame(15, 90, 130, 85, tr("tile style:"));
    mw.tileSimple = radio(25, 95, 60, 25, tr("simple"), kTileChoices[0]);
    mw.tileMedium =
        radio(25, 120, 70, 25, trContext("tile style", "medium"), kTileChoices[1], true);
    mw.tileKomplex = radio(25, 145, 75, 25, tr("komplex"), kTileChoices[2]);
    // Closes the frame and makes customGroup current again. Without it the next frame would be
    // built inside this one.
    Fl_Group::current()->end();

    frame(160, 90, 130, 85, tr("game style:"));
    mw.styleClassic = radio(170, 95, 60, 25, tr("classic tetris"), kStyleChoices[0]);
    mw.styleColor = radio(170, 120, 70, 25, tr("color tetris"), kStyleChoices[1], true);
    mw.styleTintrow = radio(170, 145, 75, 25, tr("tintrow"), kStyleChoices[2]);
    Fl_Group::current()->end();

    frame(305, 90, 130, 85, tr("game length:"));
    mw.lengthShort = radio(315, 95, 60, 25, tr("short game"), kLengthChoices[0]);
    mw.lengthMedium = radio(315, 120, 70, 25, tr("medium game"), kLengthChoices[1], true);
    mw.lengthLong = radio(315, 145, 75, 25, tr("long game"), kLengthChoices[2]);
    Fl_Group::current()->end();

    frame(15, 205, 130, 100, tr("playfield height::"));
    mw.heightLow = radio(25, 210, 60, 25, tr("low"), kHeightChoices[0]);
    // The word "medium" appears for tiles and for playfield sizes; the context passed along lets a
    // translation use a different word for each.
    mw.heightMedium =
        radio(25, 235, 70, 25, trContext("playfield size", "medium"), kHeightChoices[1], true);
    mw.heightHigh = radio(25, 260, 75, 25, tr("high"), kHeightChoices[2]);
    // Only 20 high where the others have 25, so that it ends at 305, the bottom edge of the frame
    // (205 + 100).
    mw.heightExtraHigh = radio(25, 285, 75, 20, tr("extra high"), kHeightChoices[3]);
    Fl_Group::current()->end();

    frame(160, 205, 130, 100, tr("playfield width:"));
    mw.widthSmall = radio(170, 210, 60, 25, tr("small"), kWidthChoices[0]);
    mw.widthMedium =
        radio(170, 235, 70, 25, trContext("playfield size", "medium"), kWidthChoices[1], true);
    mw.widthWide = radio(170, 260, 75, 25, tr("wide"), kWidthChoices[2]);
    mw.widthExtraWide = radio(170, 285, 75, 20, tr("extra wide"), kWidthChoices[3]);
    Fl_Group::current()->end();

    mw.startCustom = new Fl_Button(320, 204, 105, 35, tr("start game"));
    mw.startCustom->tooltip(tr("starts your customly configured game."));
    mw.startCustom->callback(onStartCustom);
    mw.computerDemo = new Fl_Button(320, 245, 105, 35, tr("computer demo"));
    mw.computerDemo->tooltip(tr("lets the computer play."));
    mw.computerDemo->callback(onComputerDemo);
    mw.customGroup->end();
}

// Called after newGameTabs has ended, so this group becomes a page of the outer tabs, beside "new
// game" and not within it.
void buildHighscoresTab(MainWindow& mw) {
    mw.highscoresGroup = new Fl_Group(0, 25, 520, 395, tr("Highscores"));
    mw.highscoresGroup->hide();
    mw.fullHighscores = new Fl_Help_View(5, 30, 515, 360);
    mw.fullHighscores->link(onHighscoreLink);
    mw.fullRefresh = new Fl_Button(265, 395, 95, 25, tr("refresh list"));
    mw.fullRefresh->callback(onFullRefresh);
    mw.fullListLength = new Fl_Choice(160, 395, 95, 25);
    addListLengths(*mw.fullListLength);
    mw.highscoresGroup->end();
}

void buildHelpTab(MainWindow& mw) {
    mw.helpGroup = new Fl_Group(5, 30, 515, 390, tr("Help"));
    mw.helpGroup->hide();
    // The view starts 15 pixels below the top of its group, which leaves the space for its label
    // above it.
    mw.help = new Fl_Help_View(5, 45, 515, 375, tr("Help Browser"));
    mw.help->align(FL_ALIGN_TOP_LEFT);
    mw.helpGroup->end();
}

// The starting positions are fixed numbers and are not read from the metaball parameters or the
// options; nothing is written back until a slider moves.
void buildExpertTab(MainWindow& mw) {
    auto* expert = new Fl_Group(5, 25, 360, 330, tr("xpert"));
    expert->hide();
    mw.isoValue = expertSlider(45, 25, tr("iso surface val:"), 0, 1000, 0.1, 48, onIsoValue);
    mw.gridSize = expertSlider(90, 25, tr("iso surface - gridsize::"), 2, 50, 1, 16, onGridSize);
    mw.isoScale = expertSlider(135, 30, tr("iso scal"), 0, 10, 0.1, 1, onIsoScale);
    mw.audioBuffer = new Fl_Slider(35, 205, 125, 20, tr("audio buffer size:"));
    mw.audioBuffer->type(FL_HOR_FILL_SLIDER);
    mw.audioBuffer->align(FL_ALIGN_TOP_LEFT);
    // These are powers of two, see onAudioBuffer; the step of 1 keeps the stored size a whole
    // power.
    mw.audioBuffer->bounds(3, 12);
    mw.audioBuffer->step(1);
    mw.audioBuffer->value(6);
    mw.audioBuffer->callback(onAudioBuffer);
    mw.audioBufferOutput = new Fl_Output(160, 205, 60, 20);
    expert->end();
}

// The window manager's close button and Escape only hide the window; the
// game goes on.
void onClose(Fl_Widget* w, void*) {
    // A callback set on a window replaces FLTK's own closing, so the window has to be hidden here.
    // It happens before mainWindowClosed, which expects the window to be gone already.
    w->hide();
    mainWindowOf(w).actions->mainWindowClosed();
}

}  // namespace

// The table follows the items of addListLengths: index 3 gives 100 and index 4 gives -1. An
// Fl_Choice with nothing selected reports -1, which the range check turns into 0 before it can
// index the table.
int rowLimitOf(int choiceIndex) {
    constexpr int kLimits[] = {10, 20, 50, 100, -1};
    if (choiceIndex < 0 || choiceIndex >= static_cast<int>(std::size(kLimits))) return 0;
    return kLimits[choiceIndex];
}

// The record gets its actions and the window its user data before any page is built, so a callback
// finds both in place. Each end() returns to the enclosing group; moving one would put the pages
// after it on the wrong level.
MainWindow* buildMainWindow(MainWindowActions& actions) {
    auto* mw = new MainWindow;
    mw->actions = &actions;
    mw->window = new Fl_Double_Window(527, 425, "Mossbrick");
    mw->window->user_data(mw);
    mw->window->callback(onClose);

    mw->tabs = new Fl_Tabs(0, 0, 525, 425, tr("new game"));
    mw->newGameTabs = new Fl_Tabs(0, 26, 520, 394, tr("new game"));
    mw->newGameTabs->align(FL_ALIGN_TOP_LEFT);
    buildQuickTab(*mw);
    buildCustomTab(*mw);
    mw->newGameTabs->end();
    buildHighscoresTab(*mw);
    buildHelpTab(*mw);
    buildExpertTab(*mw);
    mw->tabs->end();
    // Closes the window's group, so that widgets created later do not end up in it.
    mw->window->end();

    buildOptionsWindow(*mw);
    return mw;
}

// Deleting a window also deletes the widgets inside it, so the record's other pointers must not be
// deleted one by one. The record goes last because the widgets refer to it. The actions stay with
// the caller, and null is accepted.
void destroyMainWindow(MainWindow* mw) {
    if (!mw) return;
    delete mw->optionsWindow;
    delete mw->window;
    delete mw;
}

// The colour picture serves two buttons, colour and tintrow. The buttons store only the pointers,
// so the pictures must stay alive as long as the buttons may be drawn.
void setQuickStartThumbnails(MainWindow& mw, Fl_Image* normal, Fl_Image* color, Fl_Image* puzzle) {
    mw.startNormal->image(normal);
    mw.startColor->image(color);
    mw.startTintrow->image(color);
    mw.startPuzzle->image(puzzle);
}

bool loadPage(Fl_Help_View& view, const char* file) {
    // The view reads the page itself (it needs the name for the page's
    // links); it is given only a regular file that can be read.
    const CheckedFile check = checkRegularFile(file);
    // Only a file that the check reports as unreadable gets a log line; for any other refusal the
    // function just returns false.
    if (check.unreadable()) logError(unreadableFileLine(file, check, "the page stays empty"));
    if (!check.read()) return false;
    // Fl_Help_View::load gives 0 for success, so the comparison turns it into true.
    return view.load(file) == 0;
}

// The results are ignored on purpose of keeping start-up going: a page that fails does not stop
// the ones after it.
void loadStartPages(MainWindow& mw, const char* helpPage) {
    loadLastGamePage(*mw.quickHighscores);
    loadPage(*mw.fullHighscores, kFullPage);
    loadPage(*mw.help, helpPage);
}

void showHelpText(MainWindow& mw, const std::string& html) {
    mw.help->value(html.c_str());
}

void showMainWindow(MainWindow& mw) {
    mw.window->show();
    // Without a window manager nobody else would give it the keys, and its
    // Escape would go on reaching the game.
    giveKeyboardTo(*mw.window);
}

// Both levels of tabs have to be set, as the custom page lies inside "new game"; the inner one
// alone would leave another outer page, such as the highscores, in front.
void showCustomGamePage(MainWindow& mw) {
    mw.tabs->value(mw.newGameTabs);
    mw.newGameTabs->value(mw.customGroup);
    showMainWindow(mw);
}

// Brings up the lists as they were last loaded; the file is not read again here.
void showHighscoresPage(MainWindow& mw) {
    mw.tabs->value(mw.highscoresGroup);
    showMainWindow(mw);
}

// Reads the page from disk but does not write it, so a new entry shows only if writeLastGamePage
// ran before. The page is loaded before the window is shown.
void showLastGamePage(MainWindow& mw) {
    mw.tabs->value(mw.newGameTabs);
    mw.newGameTabs->value(mw.quickGroup);
    loadLastGamePage(*mw.quickHighscores);
    showMainWindow(mw);
}

// Hiding from code does not run the window's callback, so mainWindowClosed is not called on this
// path, unlike when the player closes the window.
void hideMainWindow(MainWindow& mw) {
    mw.window->hide();
}

}  // namespace mossbrick

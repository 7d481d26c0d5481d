// The main window: starting games, the custom tab's radio buttons, the
// highscore lists, the expert sliders and the window's own visibility,
// driven with simulated clicks.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "options/options.h"

#include "tests/ui/menus_fixture.h"  // after GoogleTest: it brings X11's macros

#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Help_View.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Value_Slider.H>
#include <FL/fl_draw.H>

namespace mossbrick {
namespace {

using namespace mossbrick::testing;

// The five Options fields a start button settles, compared as one value. The members are filled in
// declared order, so {3, 3, 2, 1, 2} means style 3, length 3, tiles 2, width 1 and height 2.
struct Variant {
    std::int32_t style, length, tiles, width, height;
    bool operator==(const Variant&) const = default;
};

// The order here has to follow Variant's members: all five are the same integer type, so two
// swapped fields would still compile and only make the comparisons misleading.
Variant variantOf(const Options& o) {
    return {o.game_style, o.game_length, o.tile_style, o.pwidth, o.pheight};
}

// `menus` is constructed before SetUp runs, so it has already saved the global options when SetUp
// overwrites them, and its destructor puts them back after each test. The window is shown because
// simulated clicks are dispatched through it.
class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        options.game_style = options.game_length = options.tile_style = 0;
        options.pwidth = options.pheight = 0;
        showAndDraw(window());
    }
    Fl_Double_Window& window() { return *menus.mw->window; }
    MainWindow& mw() { return *menus.mw; }
    // Brings a tab page to the front, as a click on its tab does.
    void showPage(Fl_Tabs* tabs, Fl_Widget* page) {
        // Setting the value shows this page and hides its siblings without running a callback.
        // Clicks pass hidden widgets by, so a test has to bring a page to the front before it
        // clicks anything on it.
        tabs->value(page);
        redrawNow(window());
    }
    // With false the settings tree stays empty; the tests of this class use only the main window.
    MenusFixture menus{false};
};

TEST_F(MainWindowTest, EachQuickStartWritesItsVariantAndStartsAPlayersGame) {
    const std::pair<Fl_Button * MainWindow::*, Variant> cases[] = {
        {&MainWindow::startNormal, {0, 1, 1, 1, 1}},
        {&MainWindow::startColor, {1, 1, 1, 1, 1}},
        {&MainWindow::startTintrow, {2, 1, 1, 1, 1}},
        {&MainWindow::startPuzzle, {3, 3, 2, 1, 2}},
        {&MainWindow::quickOk, {1, 1, 1, 1, 1}}};
    for (const auto& [button, variant] : cases) {
        // Cleared for each case, because several variants share values: a length of 1 left by
        // startNormal would hide that startColor forgot to write its own.
        options.game_style = options.game_length = options.tile_style = 0;
        options.pwidth = options.pheight = 0;
        menus.actions.calls.clear();
        clickOn(*(mw().*button));
        EXPECT_EQ(variantOf(options), variant) << (mw().*button)->label();
        EXPECT_EQ(menus.actions.calls, std::vector<std::string>{"game"});
    }
}

// Starting from the custom tab plays whatever the options hold. The puzzle start writes {3, 3, 2,
// 1, 2}, the style button then changes the first field to 2, and the other four, length 3 among
// them, go into the next game untouched.
TEST_F(MainWindowTest, StartGameAfterAPuzzleKeepsThePuzzleLength) {
    clickOn(*mw().startPuzzle);
    showPage(mw().newGameTabs, mw().customGroup);
    clickBox(*mw().styleTintrow);
    clickOn(*mw().startCustom);
    EXPECT_EQ(variantOf(options), (Variant{2, 3, 2, 1, 2}));
    clickOn(*mw().computerDemo);
    EXPECT_EQ(menus.actions.calls, (std::vector<std::string>{"game", "game", "demo"}));
}

TEST_F(MainWindowTest, CustomRadioButtonsWriteTheirFieldWhenSwitchedOn) {
    showPage(mw().newGameTabs, mw().customGroup);
    struct Case {
        Fl_Check_Button* MainWindow::*button;
        std::int32_t Options::*field;
        std::int32_t value;
    };
    // The order of the rows matters: a radio button writes only when it is switched on, so each
    // one has to be off when its turn comes. The same button twice in a row would leave the 9 in
    // its field.
    const Case cases[] = {
        {&MainWindow::tileSimple, &Options::tile_style, 0},
        {&MainWindow::tileKomplex, &Options::tile_style, 2},
        {&MainWindow::tileMedium, &Options::tile_style, 1},
        {&MainWindow::styleClassic, &Options::game_style, 0},
        {&MainWindow::styleColor, &Options::game_style, 1},
        {&MainWindow::lengthShort, &Options::game_length, 0},
        {&MainWindow::lengthLong, &Options::game_length, 2},
        {&MainWindow::heightLow, &Options::pheight, 0},
        {&MainWindow::heightExtraHigh, &Options::pheight, 3},
        {&MainWindow::heightHigh, &Options::pheight, 2},
        {&MainWindow::widthExtraWide, &Options::pwidth, 3},
        {&MainWindow::widthWide, &Options::pwidth, 2},
        {&MainWindow::widthSmall, &Options::pwidth, 0},
    };
    for (const Case& c : cases) {
        // No row stores 9, so a click that misses its button or writes nothing is seen at once,
        // also where the expected value is 0.
        options.*c.field = 9;
        clickBox(*(mw().*c.button));
        EXPECT_EQ(options.*c.field, c.value) << (mw().*c.button)->label();
        EXPECT_EQ((mw().*c.button)->value(), 1);
    }
    // Pressing the button that is already on switches nothing and writes
    // nothing.
    options.pwidth = 9;
    // widthSmall is the last row of the table, so it is still on here. If another width button
    // were moved behind it, this click would switch it on and store 0.
    clickBox(*mw().widthSmall);
    EXPECT_EQ(options.pwidth, 9);
    EXPECT_TRUE(menus.actions.calls.empty());
}

// The first four indexes give real limits and index 4 gives -1, the value for the whole list. An
// index outside the list, such as 5 or -1, gives 0 and not the unlimited -1.
TEST(RowLimit, ListLengthsMapToRowLimits) {
    const std::pair<int, int> cases[] = {{0, 10}, {1, 20}, {2, 50}, {3, 100},
                                         {4, -1}, {5, 0},  {-1, 0}};
    for (const auto& [index, limit] : cases) EXPECT_EQ(rowLimitOf(index), limit) << index;
}

// Writes the pages the way the game does, into the working folder.
class PageWriter : public RecordingActions {
  public:
    // The base class is called first so that the request still appears in `calls`. The stream is a
    // temporary and closes at the end of its statement, so the page is complete on disk before the
    // window goes on to load it.
    void writeLastGamePage(int rowLimit) override {
        RecordingActions::writeLastGamePage(rowLimit);
        std::ofstream(kLastGamePage) << "<html><body>moss last " << rowLimit << "</body></html>";
    }
    void writeFullPage(int rowLimit) override {
        RecordingActions::writeFullPage(rowLimit);
        std::ofstream(kFullPage) << "<html><body>moss full " << rowLimit << "</body></html>";
    }
};

TEST(MainWindowPages, RefreshWritesThePageWithTheChosenLimitAndShowsIt) {
    // The process id in the name keeps test processes that run side by side out of each other's
    // pages.
    const auto folder =
        std::filesystem::temp_directory_path() / ("menus_pages_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto previous = std::filesystem::current_path();
    // The pages are opened relative to the working folder, which belongs to the whole process. It
    // has to change before the window looks for its pages, and change back before the test ends.
    std::filesystem::current_path(folder);
    {
        // The window calls back into the writer on every refresh, so the writer is declared first
        // and the window is destroyed before the block ends.
        PageWriter writer;
        MainWindow* mw = buildMainWindow(writer);
        loadStartPages(*mw, "data/help/index.html");
        EXPECT_EQ(mw->quickHighscores->value(), nullptr) << "no page yet: the view stays empty";
        EXPECT_EQ(mw->help->value(), nullptr);
        showAndDraw(*mw->window);

        // Setting the choice does not run its callback; the limit is read when the refresh button
        // is clicked. Index 4 becomes -1, so the page that comes back contains "moss last -1".
        mw->quickListLength->value(4);  // "all"
        clickOn(*mw->quickRefresh);
        // Stops the test on a null page, because building a std::string from a null pointer is
        // undefined.
        ASSERT_NE(mw->quickHighscores->value(), nullptr);
        EXPECT_NE(std::string(mw->quickHighscores->value()).find("moss last -1"),
                  std::string::npos);

        // The full list sits on another tab, and its refresh button gets no click until that tab
        // is in front.
        mw->tabs->value(mw->highscoresGroup);
        redrawNow(*mw->window);
        mw->fullListLength->value(2);  // "top - 50"
        clickOn(*mw->fullRefresh);
        ASSERT_NE(mw->fullHighscores->value(), nullptr);
        EXPECT_NE(std::string(mw->fullHighscores->value()).find("moss full 50"), std::string::npos);
        EXPECT_EQ(writer.calls, (std::vector<std::string>{"last page -1", "full page 50"}));
        destroyMainWindow(mw);
    }
    // Leave the folder before deleting it; otherwise the process would stand in a folder that no
    // longer exists, and later relative paths would fail.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}

// The last game's page with the longest variant name, as the game writes it:
// its table is as wide as the list lets it be, and its right side shows.
TEST(MainWindowPages, TheLastGameListShowsTheRightSideOfItsTable) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("menus_border_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    // The temporary stream closes at the end of this statement, so the whole page is on disk when
    // showLastGamePage reads it.
    std::ofstream(kLastGamePage)
        << "<HTML><BODY><CENTER><H1>HIGHSCORES</H1>for the last played game.<br><table  "
           "border=1><tr><th colspan=4>medium long color tetris with normal tiles and a medium "
           "wide x medium high playfield</th></tr><tr><th>place</th><th>name</th><th>score</th>"
           "<th>date</th></tr>\n\t<tr>\n<td align=\"center\">1</td>\n<td>Bob</td>\n<td "
           "align=\"right\">8</td>\n<td align=\"center\">02.01.2027 04:22</td></tr></table>"
           "</center></body></html>";
    {
        RecordingActions actions;
        MainWindow* mw = buildMainWindow(actions);
        showLastGamePage(*mw);
        showAndDraw(*mw->window);
        Fl_Help_View& view = *mw->quickHighscores;
        // fl_read_image reads from the current window, in that window's coordinates, which are
        // also those of view.x() and view.y().
        mw->window->make_current();
        const int w = view.w(), h = view.h();
        // Three bytes for each pixel, row after row. The cast comes first so that the product is
        // computed in std::size_t and not in int.
        std::vector<uchar> rgb(static_cast<std::size_t>(w) * h * 3);
        fl_read_image(rgb.data(), view.x(), view.y(), w, h);
        // Pixel (x, y) starts at byte (y * w + x) * 3. Its channels are added up, so a grey of 66
        // (sum 198) is dark and a grey of 67 (sum 201) is not.
        auto dark = [&](int x, int y) {
            const uchar* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            return p[0] + p[1] + p[2] < 200;
        };
        // The rightmost column dark for 20 rows in a row: a cell's side (no
        // letter is that tall).
        int rightmost = -1;
        // Scans from the right edge inwards and stops at the first column with 20 dark pixels in
        // an unbroken run; a single light pixel sets the run back to 0. If no column qualifies,
        // rightmost stays -1 and the first check below fails.
        for (int x = w - 1; x >= 0 && rightmost < 0; --x) {
            int run = 0;
            for (int y = 0; y < h && run < 20; ++y) run = dark(x, y) ? run + 1 : 0;
            if (run >= 20) rightmost = x;
        }
        // Together the two checks accept columns w - 30 to w - 5, for example 370 to 395 in a view
        // 400 wide. Further left, the scan has found some other line of the table; further right,
        // it has found the frame of the view.
        EXPECT_GE(rightmost, w - 30) << "the table's right side (at " << rightmost
                                     << ") is cut off in a view " << w << " wide";
        EXPECT_LT(rightmost, w - 4) << "inside the view's frame";
        destroyMainWindow(mw);
    }
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}

// The slider's value is an exponent: 12 stores 1 << 12 = 4096 and 3 stores 1 << 3 = 8.
TEST_F(MainWindowTest, AudioBufferSliderStoresPowersOfTwoFromEightTo4096) {
    auto* expert = mw().audioBuffer->parent();
    showPage(mw().tabs, expert);
    Fl_Slider& s = *mw().audioBuffer;
    const int y = s.y() + s.h() / 2;
    // The press is inside the slider and the release 30 pixels beyond its end. The pressed widget
    // keeps receiving the drag, and the slider clamps it to the end of its range, so the test
    // needs no exact knob position.
    leftDrag(window(), s.x() + s.w() / 2, y, s.x() + s.w() + 30, y);
    EXPECT_EQ(s.value(), 12.0);
    EXPECT_EQ(options.audio_buffer_size, 4096);
    leftDrag(window(), s.x() + s.w() / 2, y, s.x() - 30, y);
    EXPECT_EQ(s.value(), 3.0);
    EXPECT_EQ(options.audio_buffer_size, 8);
}

TEST_F(MainWindowTest, MetaballSlidersWriteTheGameViewsTuningAtOnce) {
    showPage(mw().tabs, mw().gridSize->parent());
    // Slider and parameter may differ at first, 48 against 80, because building the window writes
    // nothing into the parameters. They agree only once a slider's callback has run.
    EXPECT_EQ(mw().isoValue->value(), 48.0) << "the sliders start where they always have";
    EXPECT_EQ(menus.actions.metaballs.isoValue, 80.0f) << "and the metaballs keep their own";
    Fl_Value_Slider& grid = *mw().gridSize;
    const int y = grid.y() + grid.h() / 2;
    leftDrag(window(), grid.x() + grid.w() / 2, y, grid.x() + grid.w() + 30, y);
    // Dragged past its end, the slider gives its maximum of 50, and the cell size follows in the
    // same callback: 1 / 50 = 0.02.
    EXPECT_EQ(menus.actions.metaballs.gridSize, 50);
    EXPECT_FLOAT_EQ(menus.actions.metaballs.cellSize, 0.02f);
    // Setting a value from code runs no callback, so each one is called by hand, as a drag would
    // do.
    mw().isoScale->value(2.5);
    mw().isoScale->do_callback();
    mw().isoValue->value(60.3);
    mw().isoValue->do_callback();
    EXPECT_FLOAT_EQ(menus.actions.metaballs.isoScale, 2.5f);
    EXPECT_FLOAT_EQ(menus.actions.metaballs.isoValue, 60.3f);
    // metaballParams() now returns null. Nothing is compared afterwards; the step passes if the
    // callback returns without using the pointer.
    menus.actions.withView = false;  // before the game view exists
    mw().isoValue->do_callback();
}

// Closing (or Escape, which runs the same callback) hides the window and
// hands the game back; it starts nothing.
TEST_F(MainWindowTest, ClosingTheWindowHidesItAndHandsTheGameBack) {
    EXPECT_STREQ(window().label(), "Mossbrick");
    window().do_callback();  // the window manager's close button
    EXPECT_FALSE(window().shown());
    EXPECT_EQ(menus.actions.calls, std::vector<std::string>{"closed"});
}

// The steps build on each other: each request starts from the tabs the one before it left. Both
// tab levels are checked, since a page inside newGameTabs is visible only while newGameTabs itself
// is in front.
TEST_F(MainWindowTest, MenuRequestsShowTheWindowOnTheirPage) {
    EXPECT_EQ(mw().tabs->value(), mw().newGameTabs);
    EXPECT_EQ(mw().newGameTabs->value(), mw().quickGroup);
    // Hidden first, so that shown() below proves the request itself opened the window.
    hideMainWindow(mw());
    showCustomGamePage(mw());
    EXPECT_TRUE(window().shown());
    EXPECT_EQ(mw().tabs->value(), mw().newGameTabs);
    EXPECT_EQ(mw().newGameTabs->value(), mw().customGroup);
    showHighscoresPage(mw());
    EXPECT_EQ(mw().tabs->value(), mw().highscoresGroup);
    showMainWindow(mw());
    EXPECT_EQ(mw().tabs->value(), mw().highscoresGroup) << "credits: the tabs stay";
    // Coming from the highscores tab with the custom page still chosen inside newGameTabs, this
    // request has to switch both levels.
    showLastGamePage(mw());
    EXPECT_EQ(mw().newGameTabs->value(), mw().quickGroup);
    EXPECT_EQ(mw().tabs->value(), mw().newGameTabs);
}

}  // namespace
}  // namespace mossbrick

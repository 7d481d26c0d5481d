#pragma once
// The main window, where the player picks a game: quick starts with
// thumbnails, a custom game, the highscore lists, the help page and the
// expert settings; and the options window with the settings tree and the
// speed presets. Both are built once, hidden, and live until shutdown.
// Their callbacks reach the game only through the MainWindowActions handed
// to buildMainWindow (the widgets find it through their window's user data).

#include <string>

class Fl_Box;
class Fl_Button;
class Fl_Check_Button;
class Fl_Choice;
class Fl_Double_Window;
class Fl_Group;
class Fl_Help_View;
class Fl_Image;
class Fl_Output;
class Fl_Slider;
class Fl_Tabs;
class Fl_Tree;
class Fl_Value_Slider;
class Fl_Widget;

namespace mossbrick {

struct MetaballParams;

// What the two windows ask of the game and the windows around them.
class MainWindowActions {
  public:
    virtual ~MainWindowActions() = default;
    // Starts a game with the variant now in the options record: sets the
    // demonstration flag to `demo`, shows the game window, hides the main
    // window and starts a new game.
    virtual void startGame(bool demo) = 0;
    // Write the highscore pages (highscore.html for the variant played last,
    // highscore_full.html for every variant) with at most `rowLimit` rows
    // per list; -1 writes them all.
    virtual void writeLastGamePage(int rowLimit) = 0;
    virtual void writeFullPage(int rowLimit) = 0;
    // The game view's metaball tuning, which the "xpert" sliders write at
    // once; null while there is no game view.
    virtual MetaballParams* metaballParams() = 0;
    // The options window's "OK": the game window centred in the work area
    // and shown.
    virtual void showGameWindowCentred() = 0;
    // The main window was closed or left with Escape (it is hidden now): the
    // keyboard goes back to the game, and without a game the demonstration
    // plays.
    virtual void mainWindowClosed() = 0;
    // A link of a highscore page that names a replay ("watch"): the game
    // window plays it.
    virtual void watchReplayLink(const std::string& link) = 0;
};

// References to the widgets that callbacks and the rest of the program use.
struct MainWindow {
    Fl_Double_Window* window = nullptr;
    Fl_Tabs* tabs = nullptr;
    Fl_Tabs* newGameTabs = nullptr;
    Fl_Group* quickGroup = nullptr;
    Fl_Button* startNormal = nullptr;
    Fl_Button* startColor = nullptr;
    Fl_Button* startTintrow = nullptr;
    Fl_Help_View* quickHighscores = nullptr;
    Fl_Choice* quickListLength = nullptr;
    Fl_Button* startPuzzle = nullptr;
    Fl_Group* customGroup = nullptr;
    Fl_Check_Button* tileSimple = nullptr;
    Fl_Check_Button* tileMedium = nullptr;
    Fl_Check_Button* tileKomplex = nullptr;
    Fl_Check_Button* styleClassic = nullptr;
    Fl_Check_Button* styleColor = nullptr;
    Fl_Check_Button* styleTintrow = nullptr;
    Fl_Check_Button* lengthShort = nullptr;
    Fl_Check_Button* lengthMedium = nullptr;
    Fl_Check_Button* lengthLong = nullptr;
    Fl_Check_Button* heightLow = nullptr;
    Fl_Check_Button* heightMedium = nullptr;
    Fl_Check_Button* heightHigh = nullptr;
    Fl_Check_Button* heightExtraHigh = nullptr;
    Fl_Check_Button* widthSmall = nullptr;
    Fl_Check_Button* widthMedium = nullptr;
    Fl_Check_Button* widthWide = nullptr;
    Fl_Check_Button* widthExtraWide = nullptr;
    Fl_Group* highscoresGroup = nullptr;
    Fl_Help_View* fullHighscores = nullptr;
    Fl_Choice* fullListLength = nullptr;
    Fl_Group* helpGroup = nullptr;
    Fl_Help_View* help = nullptr;
    Fl_Value_Slider* isoValue = nullptr;
    Fl_Value_Slider* gridSize = nullptr;
    Fl_Value_Slider* isoScale = nullptr;
    Fl_Slider* audioBuffer = nullptr;
    Fl_Output* audioBufferOutput = nullptr;
    Fl_Double_Window* optionsWindow = nullptr;
    Fl_Tree* optionsTree = nullptr;

    // Not in the widget tree; the buttons found by their labels in tests and
    // the callbacks of the rest of the program.
    Fl_Button* quickOk = nullptr;
    Fl_Button* quickRefresh = nullptr;
    Fl_Button* startCustom = nullptr;
    Fl_Button* computerDemo = nullptr;
    Fl_Button* fullRefresh = nullptr;
    Fl_Button* optionsOk = nullptr;
    Fl_Button* presets[4] = {};  // "snail", "slow", "medium", "fast"

    MainWindowActions* actions = nullptr;
};

inline constexpr const char* kLastGamePage = "highscore.html";
inline constexpr const char* kFullPage = "highscore_full.html";

// Builds both windows with every widget, hidden; the options tree is left
// empty (setupOptionsTree fills it). The caller owns the result and
// `actions`, which must outlive it.
MainWindow* buildMainWindow(MainWindowActions& actions);
// Deletes both windows and the record.
void destroyMainWindow(MainWindow* mainWindow);

// The row limit a list-length choice stands for: 10, 20, 50, 100, or -1 for
// "all"; 0 for anything else.
int rowLimitOf(int choiceIndex);

// Thumbnails of the quick-start buttons; a null image leaves the button
// without one. The buttons do not own the images.
void setQuickStartThumbnails(MainWindow& mainWindow, Fl_Image* normal, Fl_Image* color,
                             Fl_Image* puzzle);

// Loads the HTML file into the view when it exists, and says whether it
// did; otherwise the view stays as it is (empty at start-up).
bool loadPage(Fl_Help_View& view, const char* file);
// The three pages at start-up: the help page (where the program found it),
// the last game's list and the full lists.
void loadStartPages(MainWindow& mainWindow, const char* helpPage);
// The help page's HTML text itself, for a page that is no file (the data
// archive's copy); the view keeps its own copy.
void showHelpText(MainWindow& mainWindow, const std::string& html);

// Showing the window, with the keyboard: as it was ("credits / artists",
// Escape), on the "custom" page of "new game", on "Highscores", or on
// "quick" with the last game's list freshly loaded (after a player's
// highscore entry).
void showMainWindow(MainWindow& mainWindow);
void showCustomGamePage(MainWindow& mainWindow);
void showHighscoresPage(MainWindow& mainWindow);
void showLastGamePage(MainWindow& mainWindow);
void hideMainWindow(MainWindow& mainWindow);

}  // namespace mossbrick

// The controls branch of the options window, driven with simulated clicks
// and key presses: a key or pad button pressed after a click becomes the
// binding and is saved at once, a refused one says why in the window, and
// the look's switches reach the renderer.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "options/player_settings.h"
#include "ui/controls_branch.h"
#include "ui/option_widgets.h"

#include "tests/ui/menus_fixture.h"  // after GoogleTest: it brings X11's macros

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>

namespace mossbrick {
namespace {

using namespace mossbrick::testing;

// Keeps the settings in memory, or in a real file when given one.
class RecordingControls : public ControlsHost {
  public:
    PlayerSettings& playerSettings() override { return settings; }
    bool savePlayerSettings() override {
        ++saves;
        if (file.empty()) return saveWorks;
        return mossbrick::savePlayerSettings(settings, document, file);
    }
    void capturePadButton(std::function<void(const std::string&)> take) override {
        padCapture = std::move(take);
    }
    void cancelPadCapture() override { padCapture = nullptr; }
    void lookChanged() override { ++lookChanges; }

    // A pad button pressed while the branch waits for one.
    void pressPad(const std::string& button) {
        ASSERT_TRUE(padCapture) << "nothing waits for a pad button";
        auto take = std::move(padCapture);
        padCapture = nullptr;
        take(button);
    }

    PlayerSettings settings;
    IniDocument document;
    std::filesystem::path file;
    bool saveWorks = true;
    int saves = 0;
    int lookChanges = 0;
    std::function<void(const std::string&)> padCapture;
};

class ControlsBranch : public ::testing::Test {
  protected:
    void SetUp() override {
        buildControlsBranch(menus.tree(), host);
        menus.tree().find_item(kControlsBranch)->open();
        showAndDraw(window());
    }

    Fl_Window& window() { return *menus.mw->optionsWindow; }
    // The row of a leaf, scrolled into view: its label, then its widget.
    Fl_Group& row(const char* label) {
        Fl_Tree_Item& leaf = menus.leaf(kControlsBranch, label);
        menus.tree().show_item_top(&leaf);
        redrawNow(window());
        return *static_cast<Fl_Group*>(leaf.widget());
    }
    // The key (0) or pad (1) button of an action's row.
    Fl_Button& binding(const char* label, int which) {
        auto* buttons = static_cast<Fl_Group*>(row(label).child(1));
        return *static_cast<Fl_Button*>(buttons->child(which));
    }
    Fl_Box& message() { return *controlsMessage(menus.tree()); }
    std::string said() { return message().label() ? message().label() : ""; }

    MenusFixture menus;
    RecordingControls host;
};

TEST_F(ControlsBranch, ButtonsShowTheBindingsAndAPressedKeyBecomesTheNewOneSavedAtOnce) {
    EXPECT_STREQ(binding("left  :", 0).label(), "key: Left");
    EXPECT_STREQ(binding("drop  :", 0).label(), "key: space");
    EXPECT_STREQ(binding("pause :", 1).label(), "pad: start");

    Fl_Button& left = binding("left  :", 0);
    clickOn(left);
    EXPECT_STREQ(left.label(), "press a key");
    key(window(), 'a', "a");
    EXPECT_EQ(host.settings.bindings.key(GameAction::kLeft), 'a');
    EXPECT_STREQ(left.label(), "key: a");
    EXPECT_EQ(host.saves, 1);
    EXPECT_EQ(said(), "left is now a (saved in settings.ini)");
    EXPECT_EQ(message().labelcolor(), FL_BLACK);

    // Waiting ends with the key: the next one is typed at nothing.
    key(window(), 'b', "b");
    EXPECT_EQ(host.settings.bindings.key(GameAction::kLeft), 'a');
    EXPECT_EQ(host.saves, 1);
}

TEST_F(ControlsBranch, ConflictingOrReservedKeysAreRefusedWithTheReasonInTheWindow) {
    const Bindings before = host.settings.bindings;
    struct Case {
        int key;
        const char* text;
    };
    for (const Case c : {Case{FL_Right, ""}, Case{FL_Escape, ""}, Case{'o', "o"}}) {
        Fl_Button& left = binding("left  :", 0);
        clickOn(left);
        key(window(), c.key, c.text);
        Bindings wanted = before;
        std::string refusal;
        EXPECT_FALSE(bindKey(wanted, GameAction::kLeft, c.key, refusal)) << c.key;
        EXPECT_EQ(said(), refusal);
        EXPECT_FALSE(refusal.empty());
        EXPECT_EQ(message().labelcolor(), FL_DARK_RED);
        EXPECT_STREQ(left.label(), "key: Left") << "the old key stays";
        EXPECT_TRUE(window().shown()) << "Escape did not close the window";
    }
    EXPECT_EQ(host.settings.bindings.keys, before.keys);
    EXPECT_EQ(host.saves, 0);
}

TEST_F(ControlsBranch, PadButtonsComeThroughTheHostAndAreRefusedOrBound) {
    Fl_Button& turn = binding("turn  :", 1);
    clickOn(turn);
    EXPECT_STREQ(turn.label(), "press a pad button");
    host.pressPad("b");  // drop has it
    EXPECT_EQ(said(), "\"b\" is already bound to drop");
    EXPECT_EQ(host.settings.bindings.padButton(GameAction::kTurn), "a");

    clickOn(turn);
    host.pressPad("x");
    EXPECT_EQ(host.settings.bindings.padButton(GameAction::kTurn), "x");
    EXPECT_STREQ(turn.label(), "pad: x");
    EXPECT_EQ(host.saves, 1);

    // Escape, or a second click, gives up waiting and keeps the button.
    clickOn(turn);
    key(window(), FL_Escape);
    EXPECT_FALSE(host.padCapture);
    clickOn(turn);
    clickOn(turn);
    EXPECT_FALSE(host.padCapture);
    EXPECT_STREQ(turn.label(), "pad: x");
}

TEST_F(ControlsBranch, SymbolsAndPaletteReachTheRendererAndAreSaved) {
    auto& symbols = *static_cast<Fl_Check_Button*>(row("symbols on blocks:").child(1));
    clickBox(symbols);
    EXPECT_TRUE(host.settings.colourSymbols);
    auto& palettes = *static_cast<RadioColumn*>(row("block palette    :").child(1));
    EXPECT_EQ(palettes.selectedIndex(), 0);
    clickBox(*palettes.button(1));
    EXPECT_EQ(host.settings.palette, BlockPalette::kColourSafe);
    EXPECT_EQ(host.lookChanges, 2);
    EXPECT_EQ(host.saves, 2);
    EXPECT_EQ(said(), "colour-safe palette (saved in settings.ini)");

    host.saveWorks = false;
    clickBox(symbols);
    EXPECT_FALSE(host.settings.colourSymbols);
    EXPECT_EQ(said(), "symbols off, but settings.ini could not be written");
    EXPECT_EQ(message().labelcolor(), FL_DARK_RED);
}

TEST_F(ControlsBranch, ABindingMadeInTheWindowIsThereAfterARestart) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("mossbrick_controls_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    host.file = folder / kSettingsFile;

    clickOn(binding("drop  :", 0));
    key(window(), FL_Enter);
    clickOn(binding("down  :", 1));
    host.pressPad("leftshoulder");

    // The next start reads the file anew.
    PlayerSettings restarted;
    IniDocument document;
    loadPlayerSettings(restarted, document, host.file);
    EXPECT_EQ(restarted.bindings.key(GameAction::kDrop), FL_Enter);
    EXPECT_EQ(restarted.bindings.padButton(GameAction::kDown), "leftshoulder");
    EXPECT_EQ(restarted.bindings.key(GameAction::kLeft), FL_Left);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace mossbrick

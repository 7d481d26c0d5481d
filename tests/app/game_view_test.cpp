// The game view's input and mouse steering, driven without a window on the
// screen: events are fed to handle() the way the toolkit delivers them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL.h>

#include "app/game_view.h"
#include "audio/sdl_functions.h"
#include "common/clock.h"
#include "common/log.h"
#include "common/random.h"
#include "game/key_codes.h"
#include "options/options.h"
#include "tests/support/loading_recorder.h"
#include "tests/support/window_recorder.h"

#include <FL/Fl.H>  // after GoogleTest: it brings X11's macros

namespace mossbrick {
namespace {

// Gives each test a view with a fresh game, recorders in place of the real windows and loading
// display, and helpers that feed it one event or one steered frame. Tests may change the global
// options freely, since TearDown() puts back the copy taken in SetUp().
class GameViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Has to come before newGame(), which deals the tiles.
        seedRand15(20261220);  // the same tiles in every run and test order
        saved = options;
        options.move_sound = false;
        view.game().newGame();
    }
    void TearDown() override { options = saved; }

    // FLTK passes handle() no more than the kind of event; the details are read from its globals,
    // so they are set first. The result is 1 when the event was used.
    int key(int symbol) {
        Fl::e_keysym = symbol;
        return view.handle(FL_KEYDOWN);
    }
    int press(int button, int x = 100, int y = 100) {
        // FLTK reports the mouse button as e_keysym minus FL_Button.
        Fl::e_keysym = FL_Button + button;
        Fl::e_x = x;
        Fl::e_y = y;
        return view.handle(FL_PUSH);
    }
    void wheel(int dy) {
        Fl::e_dy = dy;
        view.handle(FL_MOUSEWHEEL);
    }
    Playfield& field() { return *view.game().playfield; }
    // Looks the tile up at each call, so it follows the game when a new tile takes over.
    Tile& tile() { return *field().currentTile(); }

    // One frame of steering with the mouse over playfield point (x, y); the
    // modelview is the identity, so eye space is playfield space.
    GameView::CursorCell frameAt(float x, float y) {
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        view.mouse().ray_origin[0] = x;
        view.mouse().ray_origin[1] = y;
        // The ray starts in front of the field and runs straight along z, so it meets the field's
        // plane at the same x and y it started from.
        view.mouse().ray_origin[2] = 10;
        view.mouse().ray_dir[0] = view.mouse().ray_dir[1] = 0;
        view.mouse().ray_dir[2] = -1;
        return view.steer(identity);
    }
    // The playfield x of the middle of column c (and row r).
    float columnX(int c) { return c + 0.5f - field().width / 2.0f; }
    // The field is centred on the origin: with a height of 20, row 2 has its middle at 2.5 - 10 =
    // -7.5.
    float rowY(int r) { return r + 0.5f - field().height / 2.0f; }
    // A cell of the falling tile that holds a block.
    std::pair<int, int> blockCell() {
        // The tile's 3 x 3 box has empty cells, and the cursor must be over a block to count as on
        // the tile. The fallback is reached only by a tile without blocks.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (tile().hasBlockAt(c, r)) return {tile().column + c, tile().row + r};
        return {0, 0};
    }

    Options saved;
    LogCapture log;
    testing::WindowRecorder windows;
    testing::LoadingRecorder progress;
    // Declared last because it is handed the two recorders: members are destroyed in reverse
    // order, so the view goes first and the log still captures its teardown.
    GameView view{0, 0, 512, 512, "test", nullptr, progress, windows};
};

TEST_F(GameViewTest, AKeyEndsTheDemonstrationWithoutActing) {
    view.setDemonstrating(true);
    field().score = 25;
    EXPECT_EQ(key(keys::kLeft), 1);
    EXPECT_FALSE(view.demonstrating());
    EXPECT_EQ(field().score, 1) << "no new game was started";
    const int startColumn = tile().column;
    // The recorder keeps the order of the calls, so this also requires the game window to appear
    // before the main one goes.
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"show game", "hide main"}));
    EXPECT_FALSE(view.mouse().steering);
    EXPECT_EQ(tile().column, startColumn) << "the key that ended the demo moved the tile";
    // The next key plays.
    key(keys::kLeft);
    EXPECT_EQ(tile().column, startColumn - 1);
}

TEST_F(GameViewTest, ALeftClickEndsTheDemonstrationAndTakesTheTile) {
    view.setDemonstrating(true);
    press(3);
    press(2);
    wheel(1);
    EXPECT_TRUE(view.demonstrating())
        << "other buttons and the wheel leave the demonstration running";
    press(1);
    EXPECT_FALSE(view.demonstrating());
    EXPECT_TRUE(view.mouse().steering);
    // Were the click still pending, the next steered frame would drop the tile at once.
    EXPECT_NE(view.mouse().button, 1) << "the click is not handled any further";
}

TEST_F(GameViewTest, FocusGatesTheGame) {
    EXPECT_EQ(view.handle(FL_UNFOCUS), 1);
    EXPECT_FALSE(view.hasFocus());
    // These two move by themselves while the game runs, so they show whether tick() let it
    // advance.
    const float slide = field().previewSlide;
    const float fall = field().fallPosition;
    for (int i = 0; i < 10; ++i) view.tick();
    EXPECT_EQ(field().previewSlide, slide);
    EXPECT_EQ(field().fallPosition, fall);
    view.handle(FL_FOCUS);
    EXPECT_TRUE(view.hasFocus());
    for (int i = 0; i < 10; ++i) view.tick();
    // Either one may be the first to move, so a change in one of them is enough.
    EXPECT_TRUE(field().previewSlide != slide || field().fallPosition != fall);
}

TEST_F(GameViewTest, EscapeLeavesFullscreenOrShowsTheOptions) {
    options.fullscreen = true;
    key(keys::kEscape);
    EXPECT_FALSE(options.fullscreen);
    key(keys::kEscape);
    // By key, the list below splits into "leave fullscreen" and "show main" for the first Escape,
    // "options" and "show main" for the second, and "options" alone for this one.
    key('o');
    // The game's own Escape shows the main window each time.
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"leave fullscreen", "show main", "options",
                                                       "show main", "options"}));
}

TEST_F(GameViewTest, HomePutsTheCameraBack) {
    // All three start away from their resting values, so a Home key that did nothing would fail.
    view.zoom = 40;
    view.pan_x = 12;
    view.spinning = true;
    const int column = tile().column;
    key(FL_Home);
    EXPECT_EQ(view.zoom, 0);
    EXPECT_EQ(view.pan_x, 0);
    EXPECT_FALSE(view.spinning);
    EXPECT_EQ(tile().column, column) << "Home leaves the tile alone";
}

TEST_F(GameViewTest, AReboundKeyMovesTheTileAndTheOldKeyNoLongerDoes) {
    Bindings bindings = defaultBindings();
    std::string refusal;
    ASSERT_TRUE(bindKey(bindings, GameAction::kLeft, 'a', refusal)) << refusal;
    ASSERT_TRUE(bindKey(bindings, GameAction::kPause, 'q', refusal)) << refusal;
    view.input().setBindings(&bindings);
    const int column = tile().column;
    key(keys::kLeft);
    EXPECT_EQ(tile().column, column) << "the arrow key is free now";
    key('a');
    EXPECT_EQ(tile().column, column - 1);
    // The old pause key must have lost its effect too, not only the old arrow key.
    key('p');
    EXPECT_FALSE(view.game().paused);
    key('q');
    EXPECT_TRUE(view.game().paused);
    // Leaves just the calls that Escape makes for the comparison.
    windows.calls.clear();
    key(keys::kEscape);
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"options", "show main"}))
        << "Escape cannot be bound away";
}

// A pad made by SDL itself (a virtual joystick with a game-controller
// layout) plugged in while the game runs.
class VirtualPad {
  public:
    // The descriptor has to be zeroed and given its version before SDL accepts it. With a
    // controller's full set of axes and buttons, the numbers of SDL's controller enums can be used
    // directly below. If attaching fails, the open fails as well and valid() is false.
    VirtualPad() {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        joystick_ = SDL_JoystickOpen(index_);
    }
    ~VirtualPad() { unplug(); }
    bool valid() const { return joystick_ != nullptr; }
    void button(SDL_GameControllerButton b, bool down) {
        // SDL applies a virtual button or axis value at its next joystick update, so a test has to
        // call tick() before it looks for the effect.
        SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
    }
    void stick(int x) { SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, x); }
    void unplug() {
        // Lets a test unplug the pad early; the destructor's second call then does nothing.
        if (!joystick_) return;
        SDL_JoystickClose(joystick_);
        SDL_JoystickDetachVirtual(index_);
        joystick_ = nullptr;
    }

  private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

// The pads start with the sound, after the game's first frame.
class GameViewPadTest : public GameViewTest {
  protected:
    void SetUp() override {
        // The base has to run first, as it saves the options and starts the game.
        GameViewTest::SetUp();
        view.startSound(sdlFunctions());
    }
};

TEST_F(GameViewPadTest, APadMovesTurnsDropsPausesAndComesAndGoes) {
    // Time moves only when the test advances it, so the repeat delay can be checked to the
    // millisecond.
    ManualClock clock(1000);
    options.game_length = 3;  // nothing falls by itself meanwhile
    view.game().newGame();
    ASSERT_TRUE(view.pads().started());
    VirtualPad pad;
    ASSERT_TRUE(pad.valid()) << SDL_GetError();
    // The view notices pads during tick(), so one is needed between plugging in and the first
    // check.
    view.tick();
    EXPECT_EQ(view.pads().connected(), 1);
    EXPECT_NE(log.console().find("\ngamepad connected: test pad"), std::string::npos);

    const int column = tile().column;
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    view.tick();
    EXPECT_EQ(tile().column, column - 1) << "at once";
    // Stops 10 ms short of the delay; the next step lands exactly on it, which pins the repeat to
    // that moment.
    clock.advance(kRepeatDelayMs - 10);
    view.tick();
    EXPECT_EQ(tile().column, column - 1);
    clock.advance(10);
    view.tick();
    EXPECT_EQ(tile().column, column - 2) << "held, it repeats after the delay";
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    // Far longer than the delay, so a release that went unnoticed would show as another move.
    clock.advance(1000);
    view.tick();
    EXPECT_EQ(tile().column, column - 2);

    pad.stick(30000);
    view.tick();
    EXPECT_EQ(tile().column, column - 1) << "the left stick moves too";
    // Centred again, or the held stick would go on moving the tile.
    pad.stick(0);

    const float angle = tile().targetAngle;
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    view.tick();
    EXPECT_NE(tile().targetAngle, angle);
    pad.button(SDL_CONTROLLER_BUTTON_START, true);
    view.tick();
    EXPECT_TRUE(view.game().paused);
    // A button acts when it goes down, so pausing and resuming take two presses with a release
    // between them.
    pad.button(SDL_CONTROLLER_BUTTON_START, false);
    view.tick();
    pad.button(SDL_CONTROLLER_BUTTON_START, true);
    view.tick();
    EXPECT_FALSE(view.game().paused);
    pad.button(SDL_CONTROLLER_BUTTON_B, true);
    view.tick();
    EXPECT_TRUE(field().dropping);

    pad.unplug();
    view.tick();
    EXPECT_EQ(view.pads().connected(), 0);
    EXPECT_NE(log.console().find("\ngamepad disconnected: test pad"), std::string::npos);
}

TEST_F(GameViewPadTest, OnlyThePadsBackButtonEndsTheDemonstration) {
    view.setDemonstrating(true);
    // The first tick runs without a pad, so the one made next counts as plugged in during the
    // demonstration.
    view.tick();  // no pad yet
    VirtualPad pad;
    view.tick();
    // Both would act in a running game; here they must neither play nor end the demonstration.
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    view.tick();
    EXPECT_TRUE(view.demonstrating());
    pad.button(SDL_CONTROLLER_BUTTON_BACK, true);
    view.tick();
    EXPECT_FALSE(view.demonstrating());
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"show game", "hide main"}));
}

// The options window binding a pad button: the next button pressed goes to
// it, not to the game, also while the game window has no keyboard; once.
TEST_F(GameViewPadTest, APadButtonAwaitedByTheOptionsWindowGoesThereOnce) {
    ManualClock clock(1000);
    options.game_length = 3;
    view.game().newGame();
    VirtualPad pad;
    ASSERT_TRUE(pad.valid()) << SDL_GetError();
    view.tick();
    std::vector<std::string> taken;
    // The callback gets SDL's name for the button, "dpleft" for left on the directional pad.
    view.input().capturePadButton([&](const std::string& button) { taken.push_back(button); });
    const int column = tile().column;
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    view.tick();
    EXPECT_EQ(taken, std::vector<std::string>{"dpleft"});
    EXPECT_EQ(tile().column, column) << "the game did not get it";
    EXPECT_FALSE(view.input().capturingPadButton());
    // Only a fresh press counts, so the button has to be seen released before it can move the
    // tile.
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    view.tick();
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    view.tick();
    EXPECT_EQ(tile().column, column - 1) << "the next press moves the tile again";
    EXPECT_EQ(taken.size(), 1u);
}

TEST_F(GameViewTest, PauseStopsTheKeysButNotTheMouse) {
    key('p');
    ASSERT_TRUE(view.game().paused);
    const int column = tile().column;
    key(keys::kLeft);
    key(keys::kSpace);
    EXPECT_EQ(tile().column, column);
    EXPECT_FALSE(field().dropping);
    view.mouse().steering = true;
    // The cursor is two columns left of the tile's first column and so three left of its middle
    // one, but a single frame moves the tile by one.
    frameAt(columnX(column - 2), 0);  // the tile's middle column goes left
    EXPECT_EQ(tile().column, column - 1);
    windows.calls.clear();
    key(keys::kEscape);
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"options", "show main"}))
        << "Escape still reaches the game while paused";
    key('p');
    EXPECT_FALSE(view.game().paused);
    EXPECT_FALSE(view.mouse().steering) << "a key takes control back from the mouse";
}

TEST_F(GameViewTest, SteeringFollowsTheCursorOneColumnPerFrame) {
    view.mouse().steering = true;
    // Leftwards: a new tile starts in the middle of the field, so three
    // columns to the left fit every shape (to the right, a shape with blocks
    // in its third column would meet the wall).
    const int start = tile().column;
    // With a start of 4 the cursor is over column 2. The tile's column goes 3, 2, 1 in three
    // frames, and then its middle column, 1 + 1, is under the cursor.
    const int cursorColumn = start - 2;  // the tile's middle comes to start - 3 + 1
    for (int frame = 1; frame <= 3; ++frame) {
        const GameView::CursorCell cursor = frameAt(columnX(cursorColumn), rowY(2));
        EXPECT_EQ(tile().column, start - frame);
        EXPECT_TRUE(cursor.visible && cursor.highlighted);
        EXPECT_EQ(cursor.column, cursorColumn);
        EXPECT_EQ(cursor.row, 2);
    }
    // A fourth frame with the cursor at rest must not move the tile any further.
    frameAt(columnX(cursorColumn), rowY(2));
    EXPECT_EQ(tile().column, cursorColumn - 1) << "the tile's middle column is under the cursor";
}

TEST_F(GameViewTest, SteeringButtonsAndOnlyTheLastWheelEvent) {
    view.mouse().steering = true;
    const float angle = tile().targetAngle;
    wheel(-3);
    wheel(2);  // replaces the pending -3
    press(3);
    EXPECT_EQ(view.mouse().button, 3);
    // The cursor is over the tile's own middle column, so the frame turns the tile without moving
    // it sideways. Clicks and wheel steps wait for such a frame, which uses them up.
    frameAt(columnX(tile().column + 1), 0);
    EXPECT_EQ(view.mouse().button, 0);
    EXPECT_EQ(view.mouse().wheel, 0);
    // One quarter turn from the click and two from the wheel make 270 degrees; adding the two
    // wheel events up would leave a single step. The absolute value keeps the test free of the
    // direction.
    EXPECT_FLOAT_EQ(std::abs(tile().targetAngle - angle), 3 * 90.0f);  // right click + 2
    press(1);
    frameAt(columnX(tile().column + 1), 0);
    EXPECT_TRUE(field().dropping);
}

TEST_F(GameViewTest, HoverShowsClickAndALeftClickTakesHold) {
    auto [column, row] = blockCell();
    // Hovering alone shows the hint and highlights the tile, but does not take hold of it.
    GameView::CursorCell cursor = frameAt(columnX(column), rowY(row));
    EXPECT_TRUE(cursor.highlighted);
    ASSERT_EQ(view.font().floatingTexts().size(), 1u);
    EXPECT_EQ(view.font().floatingTexts()[0].text, "click");
    EXPECT_FALSE(view.mouse().steering);

    // A click that missed the tile stays pending until the cursor rests on it.
    view.mouse().button = 1;
    // The corner cell is away from the tile, which starts in the middle of the field.
    cursor = frameAt(columnX(0), rowY(0));
    EXPECT_FALSE(cursor.highlighted);
    EXPECT_EQ(view.mouse().button, 1);
    frameAt(columnX(column), rowY(row));
    EXPECT_TRUE(view.mouse().steering);
    EXPECT_EQ(view.mouse().button, 0);
}

TEST_F(GameViewTest, NoClickHintPilesUpWithoutTheTextOverlay) {
    // Only the overlay draws and expires floating texts.
    options.enable_texturing = false;
    auto [column, row] = blockCell();
    // Many frames, because a hint added per frame would pile up with nothing to remove it.
    for (int frame = 0; frame < 50; ++frame)
        EXPECT_TRUE(frameAt(columnX(column), rowY(row)).highlighted);
    EXPECT_TRUE(view.font().floatingTexts().empty());
}

TEST_F(GameViewTest, CursorIsDrawnUpToThreeCellsOutside) {
    const int width = field().width, height = field().height;
    struct Case {
        int column, row;
        bool visible;
    };
    // In a field 10 columns wide, columns -3 to 12 still show the cursor, while -4 and 13 do not.
    const Case cases[] = {{-3, 0, true},         {-4, 0, false},        {width + 2, 0, true},
                          {width + 3, 0, false}, {0, height + 2, true}, {0, -4, false}};
    for (const Case& c : cases)
        EXPECT_EQ(frameAt(columnX(c.column), rowY(c.row)).visible, c.visible)
            << c.column << ", " << c.row;
}

TEST_F(GameViewTest, SingularMatrixSkipsTheFrame) {
    view.mouse().steering = true;
    const int column = tile().column;
    // A matrix of zeros has no inverse, so the mouse ray cannot be carried into the playfield.
    // Steering is on, yet the tile must stay where it is.
    const float flat[16] = {};
    EXPECT_FALSE(view.steer(flat).visible);
    EXPECT_EQ(tile().column, column);
}

// Builds its own view instead of using the fixture's, because the view must be destroyed inside
// the test for its messages to be read. The log is declared before it and outlives it.
TEST(GameViewTeardown, LogsItsMembersInOrder) {
    LogCapture log;
    testing::LoadingRecorder progress;
    testing::WindowRecorder windows;
    { GameView view(0, 0, 64, 64, "teardown", nullptr, progress, windows); }
    const std::string out = log.console();
    const std::vector<std::string> order = {"\nworld free'd",         "\nbillboards free'd.",
                                            "\nblur-texture free'd.", "\nsound&music free'd.",
                                            "\ngame free'd.",         "\nglfont free'd"};
    // Each search starts behind the previous match, so a message that came too early is not found
    // and fails just like a missing one.
    std::size_t at = 0;
    for (const std::string& line : order) {
        const std::size_t found = out.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " missing or out of order in: " << out;
        at = found + line.size();
    }
}

}  // namespace
}  // namespace mossbrick

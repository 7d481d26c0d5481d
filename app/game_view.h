// The OpenGL window in which the game is drawn and played. It owns the game
// and everything that lives as long as the window (font, sound, effects),
// advances the game once per main-loop pass, and turns keyboard and mouse
// events into game actions. draw() is the frame renderer (game_view_draw.cpp).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/gamepads.h"
#include "app/player_input.h"
#include "app/view_presentation.h"
#include "audio/sound_system.h"
#include "common/clock.h"
#include "game/game.h"
#include "options/player_settings.h"
#include "render/camera/trackball_window.h"
#include "render/geometry/billboard_system.h"
#include "render/geometry/blur_texture.h"
#include "render/geometry/frame_logic.h"
#include "render/geometry/metaballs.h"
#include "render/gl/gl_font.h"

namespace mossbrick {

struct GlContextObjects;
class LoadingProgress;
class ResourceArchive;

// Mouse steering state. Window coordinates have their origin at the top
// left with y downwards.
struct MouseControl {
    int x = 0, y = 0;
    int button = 0;  // pending press: 1 left, 2 middle, 3 right; 0 none
    int wheel = 0;   // pending wheel steps of the last wheel event
    // The picking line through the mouse point: eye space when the frame
    // sets it, playfield space after steerAndDrawCursor has mapped it.
    float ray_origin[3] = {};
    float ray_dir[3] = {};
    float hit[3] = {};  // where the line meets the plane z = 0.5
    bool steering = false;
};

class GameView : public TrackballWindow {
  public:
    // The textures (at the first frame) and the sounds (at startSound) are
    // loaded from `archive` (null: none), reporting to `progress`; the view's and
    // the game's window requests go to `windows`. All three must outlive
    // the view.
    GameView(int x, int y, int w, int h, const char* label, const ResourceArchive* archive,
             LoadingProgress& progress, GameHost& windows);
    ~GameView() override;
    GameView(const GameView&) = delete;
    GameView& operator=(const GameView&) = delete;

    // The frame (defined with the renderer in game_view_draw.cpp).
    void draw() override;
    // Every event but a shortcut is taken: ends the demonstration, feeds
    // keys to the game, the mouse to the steering and otherwise to the
    // camera.
    int handle(int event) override;

    // The sound and the gamepads, through `sdl` (null: silent, no pads),
    // once the first frame is on the screen: neither is needed for it.
    void startSound(const SdlFunctions* sdl);

    // One main-loop pass: the gamepads, the game (only while the view has
    // the keyboard focus), the sound, the particles and the blur layers.
    void tick();

    // Whether the game stands still: no game, a paused one, or the view
    // without the keyboard focus (the game only advances with it).
    bool gameStandsStill() const;
    // Whether something on the screen moves by itself while the game stands
    // still: the camera's spin, particles, floating texts, blur layers, the
    // background's cross-fade, a swing not yet settled, the reflective
    // body, the spinning preview. The main loop draws a still scene only
    // when something happened.
    bool sceneMoves() const;

    // A gamepad button by SDL's name, pressed or repeating: to a waiting
    // capture of the options window, else the action bound to it, while the
    // view has the focus and no demonstration runs; "back" ends the
    // demonstration like a key.
    void padButton(std::string_view button);

    // The toolkit-free core of steerAndDrawCursor once the modelview matrix
    // is known: maps the picking line, steers the tile, and returns whether
    // (and where, in cells) the cursor is drawn and whether it is
    // highlighted. False when the matrix is singular.
    struct CursorCell {
        bool visible = false;
        int column = 0, row = 0;
        bool highlighted = false;
    };
    CursorCell steer(const float modelview[16]);

    // Deletes and reloads the skybox in this view's GL context, for the
    // speed presets of the options window (which change the cube mapping).
    void reloadSkybox();

    // The GL state from the options, over the toolkit's defaults: the
    // attribute state saved at the last call is restored and saved again
    // (the destructor restores it at the end), then the options are
    // applied. At every validation of the context, and when the options
    // window changes them; needs the view's context current.
    void reapplyGlState();

    // What lives in the view's GL context (textures, skybox, font glyphs,
    // blur texture, display lists); a new context gets a new set, so hold
    // no reference across frames.
    GlContextObjects& glObjects() { return *gl_objects_; }

    // ---- What the other parts of the program reach ---------------------------
    Game& game() { return game_; }
    const Game& game() const { return game_; }
    // The demonstration flag, which the game shares; the program sets it
    // before the start-up's demonstration game.
    bool demonstrating() const { return demo_; }
    void setDemonstrating(bool on) { demo_ = on; }
    bool hasFocus() const { return has_focus_; }
    // The mouse steering state; the frame sets its picking line.
    MouseControl& mouse() { return mouse_; }
    // The metaball tuning of block style 6 and the reflective body, for the
    // main window's expert sliders.
    Metaballs& metaballs() { return metaballs_; }
    // The keys and pad buttons through the player's bindings (settings.ini,
    // set by the program) and the capture of a pad button.
    PlayerInput& input() { return input_; }
    const Gamepads& pads() const { return pads_; }
    const GlFont& font() const { return font_; }
    // Whether the blocks carry their colour's symbol: the player's setting,
    // which must outlive the view; null: they do not.
    void setColourSymbols(const bool* shown) { colour_symbols_ = shown; }
    // The driver waits for the display at each swap of this view's context,
    // so the main loop need not cap the frame rate itself.
    bool swapPaced() const { return swap_paced_; }

  private:
    // The frame's one-time set-up and the focus; the background cross-fade;
    // the demonstration flag; then the objects the view owns. Members go in
    // reverse order: the pads, particles, blur layers, sound, metaballs,
    // game, mouse and font.
    bool world_ready_ = false;
    bool has_focus_ = true;
    BackgroundFade background_;
    bool demo_ = false;
    GlFont font_;
    MouseControl mouse_;
    // The game's requests, carried out on the sound, particles, blur and
    // font declared here (bound before they are made).
    ViewPresentation presentation_;
    Game game_;
    Metaballs metaballs_;
    SoundSystem sound_;
    BlurTexture blur_;
    BillboardSystem billboards_;
    Gamepads pads_;
    PlayerInput input_;
    const bool* colour_symbols_ = nullptr;
    bool swap_paced_ = false;
    // Whether reapplyGlState has pushed the attribute state of the current
    // context.
    bool gl_state_pushed_ = false;
    // Made anew for every new GL context (the frame drops the old one whole)
    // and deleted, while the context is current, at the view's end.
    std::unique_ptr<GlContextObjects> gl_objects_;
    const ResourceArchive* archive_;
    LoadingProgress& progress_;
    GameHost& windows_;

    // The frame's three parts (game_view_draw.cpp): at a validation of the
    // context its GL state and, for a new context, new objects loaded; the
    // scene (steps 2 to 7 of the frame in docs/ARCHITECTURE.md); the text
    // overlay, or the floating texts aged without it.
    void prepareContext();
    void drawScene(GlContextObjects& gl);
    void drawOverlay(GlContextObjects& gl);

    // Ends the demonstration on a key or a left click; true when it did.
    bool endDemoOn(int event);
    void endDemonstration(bool takeTile);
    // The per-frame mouse step. The frame calls it with the modelview matrix
    // that places the playfield (camera, trackball and swing applied, the
    // playfield not yet centred) after it has set mouse.ray_origin/ray_dir in
    // eye space. Steers the falling tile and draws the cursor cube.
    void steerAndDrawCursor();
    void drawCursor(const CursorCell& cell);
};

}  // namespace mossbrick

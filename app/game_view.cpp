#include "app/game_view.h"

#include <cstdlib>

#include <FL/Fl.H>
#include <FL/gl.h>

#include "app/picking.h"
#include "common/log.h"
#include "game/key_codes.h"
#include "options/options.h"
#include "render/camera/camera_swing.h"
#include "render/geometry/block_geometry.h"
#include "render/gl/block_styles.h"
#include "render/gl/frame_renderer.h"
#include "render/gl/gl_context_objects.h"

namespace mossbrick {
namespace {

constexpr int kTrackballMode = 2;  // right rotates, middle pans, wheel zooms
constexpr float kMouseScale = 0.3f;
// How far outside the field the cursor cube is still drawn, in cells.
constexpr int kCursorMargin = 3;

// The frame draws (and so expires) the floating texts only with its text
// overlay, which needs blending and texturing.
bool floatingTextsShown() {
    return options.alpha_blending && options.enable_texturing;
}

}  // namespace

GameView::GameView(int x, int y, int w, int h, const char* label, const ResourceArchive* archive,
                   LoadingProgress& progress, GameHost& windows)
    : TrackballWindow(x, y, w, h, label, kTrackballMode),
      background_(clockMs()),
      presentation_(sound_, billboards_, blur_, font_),
      game_(presentation_, windows, demo_, kHighscoreFile, progress),
      billboards_(blur_),
      gl_objects_(std::make_unique<GlContextObjects>()),
      archive_(archive),
      progress_(progress),
      windows_(windows) {
    mouse_scale = kMouseScale;
    // Block style 6 draws with this view's metaballs, so the expert
    // settings reach it.
    setTileMetaballs(&metaballs_);
}

void GameView::startSound(const SdlFunctions* sdl) {
    sound_.start(sdl, archive_, progress_);
    pads_.start(sdl);
}

GameView::~GameView() {
    // The GL objects go while the context still exists.
    if (context() && shown()) {
        make_current();
        gl_objects_->deleteAll();
    }
    if (gl_state_pushed_ && context()) glPopAttrib();
    setTileMetaballs(nullptr);
    logConsole("\nworld free'd");
    // The members then go in reverse order of declaration: billboards, blur
    // layers, sound, metaballs, game, font.
}

// ---- One main-loop pass ------------------------------------------------------

void GameView::tick() {
    pads_.poll(
        clockMs(), [this](std::string_view button) { padButton(button); },
        [this](std::string_view button) { return input_.padButtonRepeats(button); });
    if (has_focus_) game_.tick();
    sound_.updateMusic(presentation_, game_.playfield.get());
    if (options.play_sound_fx && sound_.isLoaded()) sound_.updateSounds();
    billboards_.update();
    billboards_.removeDead();
    if (options.blur) blur_.update();
}

bool GameView::gameStandsStill() const {
    return !has_focus_ || !game_.playfield || (game_.paused && !demo_);
}

bool GameView::sceneMoves() const {
    if (spinning || billboards_.hasParticles() || font_.floatingTextsMove()) return true;
    if (options.blur && !blur_.layers().empty()) return true;
    if (!options.draw_skybox && options.background && options.enable_texturing) return true;
    const Playfield* field = game_.playfield.get();
    if (!field) return false;
    if (options.swing_playfield && !swingAtRest(*field)) return true;
    if (environmentMapping() != kNoEnvironmentMapping) return true;
    return options.tiles_preview && !field->previews.empty();
}

// ---- Input -------------------------------------------------------------------

bool GameView::endDemoOn(int event) {
    const bool leftClick = event == FL_PUSH && Fl::event_button() == FL_LEFT_MOUSE;
    if (!demo_ || !(event == FL_KEYDOWN || leftClick)) return false;
    // The click that ends the demonstration takes hold of the first tile.
    endDemonstration(leftClick);
    return true;
}

void GameView::endDemonstration(bool takeTile) {
    demo_ = false;
    windows_.showGameWindow();
    windows_.hideMainWindow();
    game_.newGame();
    if (takeTile) mouse_.steering = true;
}

void GameView::padButton(std::string_view button) {
    if (input_.offerToCapture(button)) return;
    if (game_.watching()) {
        game_.stopWatching();
        return;
    }
    if (button == "back") {
        if (demo_) endDemonstration(false);
        return;
    }
    if (demo_ || !has_focus_) return;
    const int key = input_.gameKeyForPadButton(button);
    if (key == 0) return;
    // The pad takes control back from the mouse, as a key does.
    mouse_.steering = false;
    game_.handleKey(key);
}

int GameView::handle(int event) {
    int key = 0;
    switch (event) {
        case FL_PUSH:
            // A click into the view brings the keyboard (and so the game)
            // back to it.
            if (Fl::focus() != this) take_focus();
            break;
        case FL_FOCUS:
            has_focus_ = true;
            return 1;
        case FL_UNFOCUS:
            has_focus_ = false;
            return 1;
        case FL_SHORTCUT:
            // The toolkit offers a key first to the widget under the mouse:
            // it belongs to the window that has the keyboard (Escape closes
            // a dialog over the view; the menu's shortcuts).
            return 0;
        case FL_KEYDOWN:
            key = Fl::event_key();
            // A key takes control back from the mouse.
            if (key != 0) mouse_.steering = false;
            break;
        default:
            break;
    }

    // Any key or left click ends a watched replay, as it ends the
    // demonstration; the demonstration comes back.
    if (game_.watching() &&
        (event == FL_KEYDOWN || (event == FL_PUSH && Fl::event_button() == FL_LEFT_MOUSE))) {
        game_.stopWatching();
        return 1;
    }
    if (endDemoOn(event)) return 1;

    if (event == FL_KEYDOWN && !demo_) {
        if (key == keys::kEscape) {
            if (options.fullscreen) {
                windows_.leaveFullscreen();
                options.fullscreen = false;
            } else {
                windows_.showOptions();
            }
        } else if (key == 'o' || key == 'O') {
            windows_.showOptions();
        } else if (key == FL_Home) {
            resetCamera();
            redraw();
        }
    }

    if (event == FL_KEYDOWN) game_.handleKey(input_.gameKeyForKey(key));

    mouse_.x = Fl::event_x();
    mouse_.y = Fl::event_y();
    if (event == FL_PUSH) mouse_.button = Fl::event_button();
    if (event == FL_MOUSEWHEEL) mouse_.wheel = Fl::event_dy();

    // While the mouse steers a tile the camera does not follow it.
    if (!mouse_.steering) TrackballWindow::handle(event);
    return 1;
}

// ---- Mouse steering ----------------------------------------------------------

GameView::CursorCell GameView::steer(const float modelview[16]) {
    CursorCell cursor;
    float inverse[16];
    if (!invertMatrix4(modelview, inverse)) return cursor;
    transformLine(inverse, mouse_.ray_origin, mouse_.ray_dir);
    intersectPlaneZ(mouse_.ray_origin, mouse_.ray_dir, 0.5f, mouse_.hit);

    Playfield* field = game_.playfield.get();
    if (!field) return cursor;
    const Cell cell = cellUnder(mouse_.hit, field->width, field->height);
    cursor.column = cell.column;
    cursor.row = cell.row;

    Tile* tile = field->currentTile();
    if (mouse_.steering) {
        if (!field->dropping && tile) {
            // The middle column of the tile's 3-wide grid follows the cursor,
            // one column per frame at most.
            const int target = cell.column - 1;
            if (target > tile->column) field->moveRight();
            if (target < tile->column) field->moveLeft();
            if (mouse_.button == 1) {
                field->toggleDrop();
                mouse_.button = 0;
            }
            if (mouse_.button == 3) {
                field->rotate(+1);
                mouse_.button = 0;
            }
            const int direction = mouse_.wheel < 0 ? -1 : +1;
            for (int i = std::abs(mouse_.wheel); i > 0; --i) field->rotate(direction);
            mouse_.wheel = 0;
        }
        cursor.highlighted = true;
    } else if (tile && tile->hasBlockAt(cell.column - tile->column, cell.row - tile->row)) {
        cursor.highlighted = true;
        if (mouse_.button == 1) {
            mouse_.steering = true;
            mouse_.button = 0;
        } else if (floatingTextsShown()) {
            // Drawn in this frame only: no life time, no motion. Without the
            // overlay nothing would ever remove it, and a hovering mouse
            // would pile up one hint a frame.
            font_.addFloatingText(static_cast<float>(mouse_.x), static_cast<float>(h() - mouse_.y),
                                  0, 0, 0, "click", 0, false);
        }
    }

    cursor.visible = cell.column >= -kCursorMargin && cell.column < field->width + kCursorMargin &&
                     cell.row >= -kCursorMargin && cell.row < field->height + kCursorMargin;
    return cursor;
}

void GameView::steerAndDrawCursor() {
    float modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    const CursorCell cursor = steer(modelview);
    if (cursor.visible) drawCursor(cursor);
}

void GameView::drawCursor(const CursorCell& cell) {
    const Playfield& field = *game_.playfield;
    glPushMatrix();
    glTranslatef(-field.width / 2.0f, -field.height / 2.0f, 0.0f);
    drawCursorOutline(cell.column, cell.row, cell.highlighted);
    glPopMatrix();
}

void GameView::reloadSkybox() {
    make_current();
    GlContextObjects& gl = *gl_objects_;
    gl.skybox.reload(archive_, progress_, gl.textures, [&gl] { gl.glyphs.build(gl.textures); });
}

}  // namespace mossbrick

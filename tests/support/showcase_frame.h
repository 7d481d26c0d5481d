#pragma once
// Draws a playfield into the current GL context the way the game view's
// frame does (state, light, camera, playfield, HUD-free), without a game
// window: for the frame benchmark and the pixel tests of the block styles.
// Also a hidden X window with a GL context to draw into.
#include <cstdint>
#include <memory>
#include <vector>

namespace mossbrick {

class BillboardSystem;
class BlurTexture;
class GlFont;
class Metaballs;
class ResourceArchive;
struct BackgroundFade;
struct GlContextObjects;
class Playfield;

// A GL context on an unmapped-but-sized X window (Xvfb or a desktop). Its
// default framebuffer is read back with readPixels.
class GlxCanvas {
  public:
    // Opens the display of $DISPLAY; valid() is false when there is none or
    // no suitable visual (the caller skips then).
    GlxCanvas(int width, int height);
    ~GlxCanvas();
    GlxCanvas(const GlxCanvas&) = delete;
    GlxCanvas& operator=(const GlxCanvas&) = delete;

    bool valid() const;
    int width() const { return width_; }
    int height() const { return height_; }
    void swap();
    // RGB bytes, bottom row first, of the back buffer after glFinish.
    std::vector<std::uint8_t> readPixels() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int width_, height_;
};

// Sets the GL state from the options (call again after changing them).
void prepareShowcaseFrame(int width, int height);
// One frame: clear, light, camera for the field, the playfield, with the
// textures and lists of `gl` (objects of the current context).
void drawShowcaseFrame(Playfield& field, GlContextObjects& gl);
// The same frame with the effects as the game view draws them: the newest
// layer of `blur` before the scene, the particles on the playfield and the
// capture of the finished scene. The blur texture of `gl` must have been
// created.
void drawShowcaseFrame(Playfield& field, GlContextObjects& gl, const BlurTexture& blur,
                       const BillboardSystem& particles, int width, int height);
// The frame as the game view draws it while the demonstration runs: the
// background picture or the sky, the mouse cursor (the pointer resting on
// the falling tile: its cell outlined red), the newest blur layer, the
// playfield with its particles, the blur capture, with environment mapping
// the falling tile as the reflective body of `metaballs`, and the HUD
// (score, level, "press a key..", the floating texts, the logo). `gl` must
// be loaded from the data archive and its blur texture created.
// The layers of that frame, to draw one alone and measure its share: the
// background picture or the sky; the scene (cursor, blur, playfield,
// reflective body); the HUD. A frame without the first clears its colour
// buffer.
enum GameFrameLayer : unsigned {
    kSkyLayer = 1,
    kSceneLayer = 2,
    kHudLayer = 4,
    kAllLayers = kSkyLayer | kSceneLayer | kHudLayer
};
void drawGameFrame(Playfield& field, GlContextObjects& gl, BackgroundFade& background,
                   const BlurTexture& blur, const BillboardSystem& particles, Metaballs& metaballs,
                   GlFont& font, int width, int height, unsigned layers = kAllLayers);
// drawGameFrame with all it needs beside the field, for the current
// context: its objects loaded from `archive`, no blur layer, no particles,
// the reflective body and the HUD's font. Sets the GL state from the
// options and puts the context's state back at its end, deleting the
// objects (the context current).
class GameFrame {
  public:
    GameFrame(const ResourceArchive& archive, int width, int height);
    ~GameFrame();
    GameFrame(const GameFrame&) = delete;
    GameFrame& operator=(const GameFrame&) = delete;
    void draw(Playfield& field, unsigned layers = kAllLayers);

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    int width_, height_;
};
// Only clear (and nothing else): the empty frame to compare against.
void drawEmptyFrame();

}  // namespace mossbrick

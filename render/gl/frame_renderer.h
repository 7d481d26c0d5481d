#pragma once
// The steps of the game view's frame: the OpenGL state taken from the
// options, the background pictures with their cross-fade, and the playfield
// with its tiles, ghost, previews, block effects and border. The view's
// draw() calls them in the frame's fixed order. Everything here needs a
// current GL context; the pure rules are in frame_logic.h.
#include "render/geometry/frame_logic.h"
#include "render/geometry/render_modes.h"

namespace mossbrick {

class BillboardSystem;
class BlurCapture;
class BlurTexture;
struct GlContextObjects;
class Metaballs;
class Playfield;
class TextureSet;
struct Tile;

// ---- OpenGL state --------------------------------------------------------------

// The environment mapping of the options, kept inside its table: a stored
// value out of range counts as the nearest end.
EnvironmentMapping environmentMapping();

// Projection, viewport and every switch that follows the options.
void applyGlState(int width, int height);
// The light and material part of applyGlState.
void applyLighting();
// Light 0 fixed to the viewer; call with the identity modelview.
void placeLight();

// ---- Frame steps ---------------------------------------------------------------

// The frame's first step: clears the depth buffer, and the colour buffer
// unless the sky will be drawn (it covers every pixel, see Skybox::draw).
void clearFrame();

// The background pictures of `textures` behind the scene (with the skybox
// off), advancing their cross-fade.
void drawBackground(BackgroundFade& bg, const TextureSet& textures);

// The playfield, centred on the origin, and everything on it, with the
// textures and display lists of `gl`; `particles` (null: none) are drawn
// last, in playfield cells, with the visualfx option.
void drawPlayfield(Playfield& field, GlContextObjects& gl, const BillboardSystem* particles);
void drawHelperLine(const Playfield& field);
// The outline of the mouse cursor's cell (column, row) in playfield cells:
// red and 4 px wide while it holds or hovers over the falling tile, else
// 1 px white, or black over the skybox.
void drawCursorOutline(int column, int row, bool highlighted);
void drawTiles(const Playfield& field, GlContextObjects& gl);
void drawGhostTile(Playfield& field, GlContextObjects& gl);
void drawNextTileSpinner(const Playfield& field, GlContextObjects& gl);
void drawPreviewColumn(const Playfield& field, GlContextObjects& gl);

// The effect steps. Sizes are the view's in pixels.
// Before the scene: the newest layer of `blur` over the background, from
// the blur texture `capture`.
void drawBlurLayersStep(const BlurTexture& blur, const BlurCapture& capture, int width, int height);
// After the scene: the finished frame into the blur texture.
void captureBlurStep(BlurCapture& capture, int width, int height);
// The particles with the particle star texture of `textures`.
void drawParticlesStep(const BillboardSystem& particles, const TextureSet& textures);
// The falling tile (when a game runs) as the reflective metaball.
// With sphere mapping it reflects the sphere map of `textures`.
void drawReflectiveMetaballStep(Metaballs& metaballs, const Playfield* field,
                                const TextureSet& textures);

}  // namespace mossbrick

#pragma once
// The steps of the game view's frame: the OpenGL state taken from the
// options, the background pictures with their cross-fade, and the playfield
// with its tiles, ghost, previews, block effects and border. The view's
// draw() calls them in the frame's fixed order. Everything here needs a
// current GL context; the pure rules are in frame_logic.h.
#include "render/frame_logic.h"

namespace mossbrick {

class Playfield;
struct Tile;

// ---- OpenGL state --------------------------------------------------------------

// The environment mapping of the options (0 none, 1 sphere, 2 cube), kept
// inside its table: a stored value out of range counts as the nearest end.
int environmentMapping();

// Projection, viewport and every switch that follows the options.
void applyGlState(int width, int height);
// The light and material part of applyGlState.
void applyLighting();
// Light 0 fixed to the viewer; call with the identity modelview.
void placeLight();

// ---- Frame steps ---------------------------------------------------------------

// The background pictures behind the scene (with the skybox off).
void drawBackground(BackgroundFade bg);

// The playfield, centred on the origin, and everything on it.
void drawPlayfield(Playfield& field);
void drawHelperLine(const Playfield& field);
void drawTiles(const Playfield& field);
void drawGhostTile(Playfield& field);
void drawNextTileSpinner(const Playfield& field);
void drawPreviewColumn(const Playfield& field);

// Stand-ins for the frame steps whose systems are not built yet: the
// motion blur (layers and capture), the particles and the
// reflective metaball. They draw nothing.
void drawBlurLayersStep();
void captureBlurStep();
void drawParticlesStep();
void drawReflectiveMetaballStep(const Playfield* field);

}  // namespace mossbrick

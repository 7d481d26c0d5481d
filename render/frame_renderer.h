#pragma once
// The steps of the game view's frame: the OpenGL state taken from the
// options, the background pictures with their cross-fade, and the playfield
// with its tiles, ghost, previews, block effects and border. The view's
// draw() calls them in the frame's fixed order. Everything but the pure
// helpers at the top needs a current GL context.
#include "common/clock.h"

namespace mossbrick {

class Playfield;
struct Tile;

// ---- Pure helpers ------------------------------------------------------------

// How far the camera stands back: 20 units for the "medium high" field,
// scaled with the row count; 20 without a playfield.
float cameraDistance(const Playfield* field);

// The cross-fade of the two background pictures: every 5 seconds they swap
// and the new one fades in over about 0.9 seconds.
struct BackgroundFade {
    float* width;  // bg_width[2]
    float& fade;
    int& current;
    int& next;
    ClockMs& swapTime;
    bool& fading;
};
void stepBackgroundFade(BackgroundFade bg, ClockMs now, float frameSeconds);

// Where the ghost of the falling tile comes to rest: the lowest row it can
// drop to from its own row, the tile itself taken out of the grid. Leaves
// the grid as it found it.
int ghostRestingRow(Playfield& field, const Tile& falling);

// ---- OpenGL state --------------------------------------------------------------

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

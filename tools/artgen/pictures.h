#pragma once
// Every picture of the game, each painted from scratch by one function.
#include "canvas.h"

namespace artgen {

// Font atlas, 512 x 512, 16 x 16 cells of 32 x 32 pixels; see font_atlas.cpp.
Canvas paintFontAtlas();

// Block surface, one block per repeat, light so the block colours show
// through when it is modulated.
Canvas paintBlockTexture();
// The two calm background pictures, 512 x 512.
Canvas paintBackgroundDusk();
Canvas paintBackgroundMoss();
// Sphere environment map, 256 x 256.
Canvas paintSphereMap();
// Particle sprite on black (drawn with additive blending), 64 x 64.
Canvas paintParticleStar();
// The Mossbrick logo, 256 x 128 with alpha.
Canvas paintLogo();
// The symbols of the colour-safe blocks, 256 x 256 with alpha: a 4 x 4 grid
// of cells, cell i (row by row from the top left) for block colour i; the
// colours 2 to 7 carry a ring, a cross, a triangle, a square, a diamond
// and a star.
inline constexpr int kSymbolAtlasColumns = 4;
inline constexpr int kFirstSymbolColour = 2;
inline constexpr int kLastSymbolColour = 7;
Canvas paintSymbolAtlas();

// One face of the arctic sky (skybox slot 0..5), size x size pixels.
Canvas paintSkyFace(int slot, int size);

// The start-up splash, 600 x 440 (the bottom 50 rows carry a progress bar).
Canvas paintSplash();
// Quick-start thumbnails: 0 classic rows, 1 colour blocks, 2 complex tiles.
Canvas paintThumbnail(int kind);
// The application icon, size x size pixels with alpha.
Canvas paintIcon(int size);
// Speed-dialog pictures, 0 very slow to 3 fast.
Canvas paintSpeedPicture(int level);

}  // namespace artgen

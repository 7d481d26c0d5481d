#pragma once
// The seven general textures of the game, listed in the archive file
// "data/textures.dat" (slot 0 font, 1 block texture, 2 and 3 background
// pictures, 4 sphere map, 5 particle star, 6 logo), and the texture
// parameters shared with the skybox. Every function here needs a current
// OpenGL context.
#include <functional>

namespace mossbrick {

class LoadingProgress;
class ResourceArchive;

constexpr int kTextureSlotCount = 7;
constexpr int kFontTextureSlot = 0;
constexpr int kBlockTextureSlot = 1;
constexpr int kFirstBackgroundSlot = 2;
constexpr int kSecondBackgroundSlot = 3;
constexpr int kSphereMapSlot = 4;
constexpr int kParticleStarSlot = 5;
constexpr int kLogoSlot = 6;

// OpenGL names of the seven slots; 0 until loadTextures created them. A
// slot whose list line is empty or whose picture is missing keeps its name
// but has no image.
extern unsigned textureSlots[kTextureSlotCount];

// Loads the textures once: creates the seven names, reads the list through
// `archive` (null counts as a missing list), logs "\nloading texture <path>"
// and uploads every named picture with a step of `progress` each, then calls
// buildFont (the font's glyph lists need the font texture) and sets
// texturesLoaded, also when the list was missing. Does nothing when
// texturesLoaded is already set.
void loadTextures(const ResourceArchive* archive, LoadingProgress& progress, bool& texturesLoaded,
                  const std::function<void()>& buildFont);

// Sets the filters, the quality hint and the wrap mode (repeat, or clamp to
// edge for the skybox) on the texture bound to `target`, from the options
// enable_mipmapping and nice_textures.
void setTextureParameters(unsigned target, bool clampToEdge);

}  // namespace mossbrick

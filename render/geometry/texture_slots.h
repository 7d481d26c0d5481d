#pragma once
// The eight general textures of the game by their slot in the archive list
// "data/textures.dat".
namespace mossbrick {

constexpr int kTextureSlotCount = 8;
constexpr int kFontTextureSlot = 0;
constexpr int kBlockTextureSlot = 1;
constexpr int kFirstBackgroundSlot = 2;
constexpr int kSecondBackgroundSlot = 3;
constexpr int kSphereMapSlot = 4;
constexpr int kParticleStarSlot = 5;
constexpr int kLogoSlot = 6;
// The symbols of the colour-safe blocks, a 4 x 4 grid of one per colour.
constexpr int kSymbolTextureSlot = 7;

}  // namespace mossbrick

#pragma once
// The seven general textures of the game by their slot in the archive list
// "data/textures.dat".
namespace mossbrick {

constexpr int kTextureSlotCount = 7;
constexpr int kFontTextureSlot = 0;
constexpr int kBlockTextureSlot = 1;
constexpr int kFirstBackgroundSlot = 2;
constexpr int kSecondBackgroundSlot = 3;
constexpr int kSphereMapSlot = 4;
constexpr int kParticleStarSlot = 5;
constexpr int kLogoSlot = 6;

}  // namespace mossbrick

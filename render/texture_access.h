#pragma once
// The renderer's one door to the texture table: the OpenGL name of a texture
// slot (0 font, 1 block texture, 2 and 3 background pictures, 4 sphere map,
// 5 particle star, 6 logo), or 0 when the slot has no texture yet.
namespace mossbrick {

unsigned textureSlotName(int slot);
// True when the slot's texture holds a picture (a missing picture leaves the
// name without an image). Needs a current GL context.
bool textureSlotHasImage(int slot);

}  // namespace mossbrick

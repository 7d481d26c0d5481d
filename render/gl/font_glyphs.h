#pragma once
// The HUD font's glyphs in one GL context (a part of GlContextObjects,
// render/gl/gl_context_objects.h): the cells of the font texture (texture
// slot kFontTextureSlot, a 16 x 16 grid), drawn a text at a time as one
// batch of quads, so a line of the HUD costs one draw and no state change
// per letter. GlFont prints with them.
#include <string>

namespace mossbrick {

class TextureSet;

class FontGlyphs {
  public:
    // Takes the font and logo textures of `textures`, which must outlive
    // the glyphs (textures loaded later show from then on); later calls do
    // nothing. Before it, nothing is drawn.
    void build(const TextureSet& textures);
    bool built() const { return textures_ != nullptr; }

    // Draws `text` in glyph set 0 or 1 with its lower left corner at the
    // origin of the current modelview, with the texture that is bound.
    void draw(int set, const std::string& text) const;
    // The font's textures: the GL name of a slot of the set built with, 0
    // before build.
    unsigned texture(int slot) const;

    // Forgets the textures (at their context's end, when they are deleted).
    void forget() { textures_ = nullptr; }

  private:
    const TextureSet* textures_ = nullptr;
};

}  // namespace mossbrick

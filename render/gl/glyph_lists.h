#pragma once
// The font's 256 glyph display lists of one GL context (a part of
// GlContextObjects, render/gl/gl_context_objects.h), cut from the font
// texture (texture slot kFontTextureSlot, a 16 x 16 grid of cells). GlFont
// prints with them.
#include <string>

namespace mossbrick {

class TextureSet;

class GlyphLists {
  public:
    // Creates the lists once; later calls do nothing. The glyphs and the
    // logo are drawn with the font and logo textures of `textures`, which
    // must outlive the lists (textures loaded later show from then on).
    // Needs the lists' context current.
    void build(const TextureSet& textures);
    bool built() const { return base_ != 0; }
    unsigned base() const { return base_; }

    // Calls the lists of `text` in glyph set 0 or 1 from the current
    // modelview (each glyph moves it on by one advance).
    void call(int set, const std::string& text) const;
    // The font's textures: the GL name of a slot of the set built with, 0
    // before build.
    unsigned texture(int slot) const;

    // Only while the lists' context is current.
    void deleteLists();

  private:
    unsigned base_ = 0;
    const TextureSet* textures_ = nullptr;
};

}  // namespace mossbrick

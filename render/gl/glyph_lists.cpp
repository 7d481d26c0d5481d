#include "render/gl/glyph_lists.h"

#include <GL/glew.h>

#include "common/log.h"
#include "render/geometry/text_layout.h"
#include "render/textures/texture_set.h"

namespace mossbrick {

unsigned GlyphLists::texture(int slot) const {
    return textures_ ? textures_->name(slot) : 0;
}

void GlyphLists::build(const TextureSet& textures) {
    if (base_ != 0) return;
    textures_ = &textures;
    base_ = glGenLists(256);
    logConsole("\nfont base:" + std::to_string(base_));
    if (base_ == 0) return;
    glBindTexture(GL_TEXTURE_2D, texture(kFontTextureSlot));
    for (int i = 0; i < 256; ++i) {
        // Row 0 of the grid is the top of the image, which is t = 0 as the
        // image is uploaded top row first.
        float s0 = static_cast<float>(i % 16) / 16.0f;
        float t0 = static_cast<float>(i / 16) / 16.0f;
        float s1 = s0 + 1.0f / 16.0f;
        float t1 = t0 + 1.0f / 16.0f;
        glNewList(base_ + i, GL_COMPILE);
        glBegin(GL_QUADS);
        glTexCoord2f(s0, t1);
        glVertex2f(0, 0);
        glTexCoord2f(s1, t1);
        glVertex2f(kGlyphSize, 0);
        glTexCoord2f(s1, t0);
        glVertex2f(kGlyphSize, kGlyphSize);
        glTexCoord2f(s0, t0);
        glVertex2f(0, kGlyphSize);
        glEnd();
        glTranslatef(kGlyphAdvance, 0, 0);
        glEndList();
    }
}

void GlyphLists::call(int set, const std::string& text) const {
    if (base_ == 0) return;
    int clamped = set > 1 ? 1 : (set < 0 ? 0 : set);
    // Bytes below 32 would index below the font's first list; wrapping them
    // into the font keeps every call inside our own 256 lists.
    std::string glyphs(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        glyphs[i] = static_cast<char>(glyphIndex(clamped, static_cast<unsigned char>(text[i])));
    glListBase(base_);
    glCallLists(static_cast<GLsizei>(glyphs.size()), GL_UNSIGNED_BYTE, glyphs.data());
}

void GlyphLists::deleteLists() {
    if (base_ != 0) glDeleteLists(base_, 256);
    base_ = 0;
}

}  // namespace mossbrick

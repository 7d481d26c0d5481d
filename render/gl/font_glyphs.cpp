/*
 * Turns a text into one batch of textured quads; the texture set serves only to look up names and
 * to tell whether build has run, so draw relies on the caller's bound texture.
 */
#include "render/gl/font_glyphs.h"

#include <GL/glew.h>

#include "render/geometry/text_layout.h"
#include "render/textures/texture_set.h"

namespace mossbrick {

unsigned FontGlyphs::texture(int slot) const {
    return textures_ ? textures_->name(slot) : 0;
}

void FontGlyphs::build(const TextureSet& textures) {
    if (!textures_) textures_ = &textures;
}

void FontGlyphs::draw(int set, const std::string& text) const {
    if (!built() || text.empty()) return;
    glBegin(GL_QUADS);
    for (const GlyphCorner& corner : glyphQuads(set, text)) {
        glTexCoord2f(corner.s, corner.t);
        glVertex2f(corner.x, corner.y);
    }
    glEnd();
}

}  // namespace mossbrick

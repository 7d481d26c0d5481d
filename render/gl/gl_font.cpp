/*
 * Prints text and the logo in window pixels, and keeps the floating texts, which age by frame
 * time. beginOverlay saves GL state, sets a projection of one unit per pixel and borrows the
 * glyphs; print and drawLogo work until endOverlay restores the matrices and drops the pointer.
 * World points are projected with the matrices rememberMatrices last copied, so a text can be
 * added outside the overlay.
 */
#include "render/gl/gl_font.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <string>

#include "common/frame_stats.h"
#include "common/log.h"
#include "render/geometry/hud_letters.h"
#include "render/geometry/texture_slots.h"
#include "render/gl/font_glyphs.h"

namespace mossbrick {

GlFont::~GlFont() {
    destroy();
}

unsigned GlFont::texture(int slot) const {
    return glyphs_ ? glyphs_->texture(slot) : 0;
}

void GlFont::destroy() {
    // The destructor comes here again after an explicit destroy.
    if (destroyed_) return;
    destroyed_ = true;
    logConsole("\nglfont free'd");
    texts.clear();
}

void GlFont::beginOverlay(const FontGlyphs& glyphs, int windowWidth, int windowHeight) {
    glyphs_ = &glyphs;
    // These two groups cover the switches, blend function and alpha test set below, but not the
    // texture binding, which endOverlay therefore does not undo.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_TEXTURE_CUBE_MAP);
    glDisable(GL_TEXTURE_GEN_R);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    // Most of a glyph's square is clear: a fragment of alpha 0 would blend
    // to the pixel it is drawn over, so it is dropped before blending.
    glAlphaFunc(GL_GREATER, 0);
    glEnable(GL_ALPHA_TEST);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, windowWidth, 0, windowHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glBindTexture(GL_TEXTURE_2D, texture(kFontTextureSlot));
}

void GlFont::endOverlay() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
    // Set after the pop, so later drawing blends this way whatever function was restored.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glyphs_ = nullptr;
}

void GlFont::print(int set, const std::string& text, float x, float y) {
    if (!glyphs_ || !glyphs_->built()) return;
    // Positions are absolute: without the reset, the translation of one print would shift the
    // next.
    glLoadIdentity();
    glTranslatef(x, y, 0);
    glyphs_->draw(set, hudLetters(text));
}

void GlFont::addFloatingText(float x, float y, float z, float vx, float vy, const std::string& text,
                             float seconds, bool fade) {
    FloatingText entry;
    entry.x = x;
    entry.y = y;
    entry.z = z;
    entry.vx = vx;
    entry.vy = vy;
    entry.text = text;
    entry.remaining = seconds;
    entry.total = seconds;
    entry.fade = fade;
    entry.delay = 0;
    texts.push_back(std::move(entry));
}

void GlFont::addFloatingText3D(Point3 point, float vx, float vy, const std::string& text,
                               float seconds, bool fade) {
    float wx = 0, wy = 0, wz = 0;
    // A point that cannot be projected still gets its text, at window pixel (0, 0).
    if (!projectPoint(modelview, projection, viewport, point, wx, wy, wz)) wx = wy = wz = 0;
    addFloatingText(wx, wy, wz, vx, vy, text, seconds, fade);
}

// Drawing also ages the texts, so ageFloatingTexts in the same frame would advance them twice.
void GlFont::drawFloatingTexts() {
    stepFloatingTexts(texts, frameTime, [this](const FloatingText& t, float alpha) {
        glColor4f(1, 1, 1, alpha);
        // Cut to whole pixels for drawing only: 100.7 prints at 100, while the stored position
        // keeps its fraction.
        print(1, t.text, static_cast<float>(static_cast<int>(t.x)),
              static_cast<float>(static_cast<int>(t.y)));
    });
}

bool GlFont::floatingTextsMove() const {
    for (const FloatingText& text : texts)
        if (text.total > 0) return true;
    return false;
}

void GlFont::ageFloatingTexts() {
    stepFloatingTexts(texts, frameTime, [](const FloatingText&, float) {});
}

void GlFont::drawLogo() {
    glLoadIdentity();
    glBindTexture(GL_TEXTURE_2D, texture(kLogoSlot));
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    // t falls from 1 at the bottom edge to 0 at the top, which puts the image's first row
    // uppermost.
    glTexCoord2f(0, 1);
    glVertex2f(10, 10);
    glTexCoord2f(1, 1);
    glVertex2f(110, 10);
    glTexCoord2f(1, 0);
    glVertex2f(110, 60);
    glTexCoord2f(0, 0);
    glVertex2f(10, 60);
    glEnd();
    // Binds the font again for the prints that follow.
    glBindTexture(GL_TEXTURE_2D, texture(kFontTextureSlot));
}

void GlFont::rememberMatrices() {
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    for (int i = 0; i < 4; ++i) viewport[i] = vp[i];
}

}  // namespace mossbrick

#pragma once
// The bitmap font of the OpenGL view: the window-pixel overlay in which the
// HUD is printed with the glyphs of the view's GL context
// (render/gl/font_glyphs.h), and the floating texts that rise and fade over
// the game (their rules, free of OpenGL, are in
// render/geometry/text_layout.h). The texts outlive any GL context. The
// header knows no OpenGL; the scratch matrices are plain numbers here.
#include <cstdint>
#include <string>
#include <vector>

#include "game/presentation.h"
#include "render/geometry/text_layout.h"

namespace mossbrick {

class FontGlyphs;

class GlFont {
  public:
    GlFont() = default;
    ~GlFont();
    GlFont(const GlFont&) = delete;
    GlFont& operator=(const GlFont&) = delete;

    // Logs "\nglfont free'd" and drops the floating texts (the glyphs
    // go with their context's objects). Safe to call twice; the second call
    // logs nothing.
    void destroy();

    // Switch to and from window-pixel drawing of a window of the given size,
    // printing with `glyphs` (which must stay until endOverlay).
    void beginOverlay(const FontGlyphs& glyphs, int windowWidth, int windowHeight);
    void endOverlay();
    // Prints text in glyph set 0 or 1 with its lower left corner at window
    // pixel (x, y). Only between beginOverlay and endOverlay.
    void print(int set, const std::string& text, float x, float y);

    // Appends a floating text at window pixel (x, y).
    void addFloatingText(float x, float y, float z, float vx, float vy, const std::string& text,
                         float seconds, bool fade);
    // Appends a floating text at the window position of a world point,
    // projected with the matrices of the last drawn frame (see
    // rememberMatrices). Before the first frame identity matrices and a
    // 1 x 1 viewport are used, so the text appears near the bottom left.
    void addFloatingText3D(Point3 point, float vx, float vy, const std::string& text, float seconds,
                           bool fade);
    // Draws, advances by frameTime and expires the floating texts; inside
    // the overlay.
    void drawFloatingTexts();
    // Advances and expires them without drawing, for frames without the
    // text overlay, so texts added meanwhile neither pile up nor all show
    // at once when the overlay comes back.
    void ageFloatingTexts();
    // The logo (texture slot kLogoSlot) at the bottom left; inside the
    // overlay.
    void drawLogo();

    // Copies the current modelview and projection matrices and the viewport
    // into the scratch members; the frame calls it once the playfield's
    // matrices are set up.
    void rememberMatrices();

    // Whether a floating text rises or fades; a hint drawn for one frame
    // (no life time) stands still.
    bool floatingTextsMove() const;

    const std::vector<FloatingText>& floatingTexts() const { return texts; }

    double modelview[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    double projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::int32_t viewport[4] = {0, 0, 1, 1};
    std::vector<FloatingText> texts;

  private:
    bool destroyed_ = false;
    unsigned texture(int slot) const;
    const FontGlyphs* glyphs_ = nullptr;  // between beginOverlay and endOverlay
};

}  // namespace mossbrick

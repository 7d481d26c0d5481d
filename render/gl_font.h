#pragma once
// The bitmap font of the OpenGL view: 256 glyph display lists cut from the
// font texture (texture slot kFontTextureSlot, a 16 x 16 grid of cells), the window-pixel
// overlay in which the HUD is printed, and the floating texts that rise and
// fade over the game. The header knows no OpenGL; the font's lists and the
// scratch matrices are plain numbers here.
#include <cstdint>
#include <string>
#include <vector>

#include "game/presentation.h"

namespace mossbrick {

class TextureSet;

// One text drifting over the game. Positions are window pixels with the
// origin at the bottom left; velocities are pixels per second.
struct FloatingText {
    float x = 0, y = 0;
    float z = 0;  // window depth of the projected point; kept, never drawn
    float vx = 0, vy = 0;
    std::string text;
    float remaining = 0;  // seconds left; removed once below 0
    float total = 0;      // lifetime at creation
    bool fade = false;    // alpha runs from 1 to 0 over the lifetime
    float delay = 0;      // seconds before it is drawn and moves
};

// Pixel metrics of the glyph quads: every glyph is 32 x 32 pixels and
// advances 25.6, so neighbouring glyphs overlap by 6.4.
constexpr float kGlyphSize = 32.0f;
constexpr float kGlyphAdvance = 25.6f;
// Width in pixels of a printed text of n characters.
float textWidth(std::size_t characters);
// The glyph number (0..255) a byte of text selects in glyph set 0 or 1
// (sets above 1 count as 1). Bytes below 32 reach into the other half.
int glyphIndex(int set, unsigned char character);

// Steps the floating texts by one frame of `seconds`: drops entries whose
// time has run out, calls draw(entry, alpha) for each entry that is due and
// then moves it, and counts every entry's delay down. Kept apart from the
// font so that the lifetime rules can be tested without a GL context.
template <class Draw>
void stepFloatingTexts(std::vector<FloatingText>& texts, float seconds, Draw&& draw) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        FloatingText& t = texts[i];
        if (t.remaining < 0) continue;
        if (t.delay <= 0) {
            float alpha = t.fade && t.total > 0 ? t.remaining / t.total : 1.0f;
            draw(static_cast<const FloatingText&>(t), alpha);
            t.remaining -= seconds;
            t.x += seconds * t.vx;
            t.y += seconds * t.vy;
        }
        t.delay -= seconds;
        if (kept != i) texts[kept] = std::move(t);
        ++kept;
    }
    texts.resize(kept);
}

class GlFont {
  public:
    GlFont() = default;
    ~GlFont();
    GlFont(const GlFont&) = delete;
    GlFont& operator=(const GlFont&) = delete;

    // Creates the 256 glyph lists once per GL context; later calls do
    // nothing. The glyphs and the logo are drawn with the font and logo
    // textures of `textures`, which must outlive the font (textures loaded
    // later show from then on). Needs a current GL context.
    void build(const TextureSet& textures);
    // The GL context the lists belonged to is gone (and the lists with it):
    // the next build makes them anew.
    void forgetContext() { list_base = 0; }
    // Deletes the glyph lists (if any), logs "\nglfont free'd" and drops the
    // floating texts. Safe to call twice; the second call logs nothing.
    void destroy();

    // Switch to and from window-pixel drawing of a window of the given size.
    void beginOverlay(int windowWidth, int windowHeight);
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

    bool built() const { return list_base != 0; }
    const std::vector<FloatingText>& floatingTexts() const { return texts; }

    std::uint32_t list_base = 0;
    double modelview[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    double projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::int32_t viewport[4] = {0, 0, 1, 1};
    std::vector<FloatingText> texts;

  private:
    bool destroyed_ = false;
    unsigned texture(int slot) const;
    const TextureSet* textures_ = nullptr;
};

// Projects a world point with column-major matrices and a viewport the way
// gluProject does; false when the point lies on the eye plane.
bool projectPoint(const double modelview[16], const double projection[16],
                  const std::int32_t viewport[4], Point3 point, float& wx, float& wy, float& wz);

}  // namespace mossbrick

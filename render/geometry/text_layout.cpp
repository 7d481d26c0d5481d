/*
 * Lays out HUD text as plain numbers: measuring and quad building share one glyph advance, so a
 * width matches the quads of the same text, while the projection separately turns playfield points
 * into window positions.
 */
#include "render/geometry/text_layout.h"

namespace mossbrick {

float textWidth(std::size_t characters) {
    if (characters == 0) return 0;
    // The last glyph counts at full size, so two characters give 51.2 + 6.4 = 57.6; an empty text
    // would come out as 6.4 here.
    return kGlyphAdvance * static_cast<float>(characters) + (kGlyphSize - kGlyphAdvance);
}

int glyphIndex(int set, unsigned char character) {
    int base = 128 * (set > 1 ? 1 : (set < 0 ? 0 : set)) - 32;
    // The mask wraps negative sums: byte 10 in set 0 gives -32 + 10 = -22, which becomes 234.
    return (base + character) & 255;
}

std::vector<GlyphCorner> glyphQuads(int set, std::string_view text) {
    std::vector<GlyphCorner> corners;
    corners.reserve(4 * text.size());
    float pen = 0;
    for (const char c : text) {
        const int glyph = glyphIndex(set, static_cast<unsigned char>(c));
        const float s0 = static_cast<float>(glyph % 16) / 16.0f;
        const float t0 = static_cast<float>(glyph / 16) / 16.0f;
        const float s1 = s0 + 1.0f / 16.0f, t1 = t0 + 1.0f / 16.0f;
        // t grows downwards but y upwards, so the lower corners take t1.
        corners.push_back({s0, t1, pen, 0});
        corners.push_back({s1, t1, pen + kGlyphSize, 0});
        corners.push_back({s1, t0, pen + kGlyphSize, kGlyphSize});
        corners.push_back({s0, t0, pen, kGlyphSize});
        pen += kGlyphAdvance;
    }
    return corners;
}

bool projectPoint(const double m[16], const double p[16], const std::int32_t vp[4], Point3 point,
                  float& wx, float& wy, float& wz) {
    double in[4] = {point.x, point.y, point.z, 1.0};
    double eye[4], clip[4];
    for (int r = 0; r < 4; ++r)
        eye[r] = m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2] + m[12 + r] * in[3];
    for (int r = 0; r < 4; ++r)
        clip[r] = p[r] * eye[0] + p[4 + r] * eye[1] + p[8 + r] * eye[2] + p[12 + r] * eye[3];
    // On false the outputs stay untouched; a negative w still projects, so true does not mean
    // visible.
    if (clip[3] == 0.0) return false;
    double nx = clip[0] / clip[3], ny = clip[1] / clip[3], nz = clip[2] / clip[3];
    wx = static_cast<float>(vp[0] + (nx * 0.5 + 0.5) * vp[2]);
    wy = static_cast<float>(vp[1] + (ny * 0.5 + 0.5) * vp[3]);
    wz = static_cast<float>(nz * 0.5 + 0.5);
    return true;
}

}  // namespace mossbrick

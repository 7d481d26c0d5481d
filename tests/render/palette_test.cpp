#include "render/geometry/palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace mossbrick {
namespace {

TEST(Palette, OffChannelsFollowTheSaturation) {
    for (float s : {0.3f, 0.0f, 0.8f}) {
        ColourPalette p;
        p.rebuild(s);
        const float want[9][4] = {{0, 0, 0, 0}, {0, 0, 0, 1}, {1, s, s, 1},
                                  {s, 1, s, 1}, {s, s, 1, 1}, {1, 1, s, 1},
                                  {1, s, 1, 1}, {s, 1, 1, 1}, {1, 1, 1, 1}};
        for (int i = 0; i < 9; ++i) {
            const Rgba& e = p.entries[i];
            EXPECT_EQ(e.r, want[i][0]) << "entry " << i << " s " << s;
            EXPECT_EQ(e.g, want[i][1]) << "entry " << i << " s " << s;
            EXPECT_EQ(e.b, want[i][2]) << "entry " << i << " s " << s;
            EXPECT_EQ(e.a, want[i][3]) << "entry " << i << " s " << s;
        }
        EXPECT_EQ(p.entries[9].a, 0);
        EXPECT_EQ(p.entries[255].r, 0);
    }
}

TEST(Palette, StartsWithSaturationPointThreeAndFadeBecomesAlpha) {
    ColourPalette p;
    EXPECT_EQ(p.entries[2].g, 0.3f);
    Rgba ghost = p.colour(4, 0.5f);
    EXPECT_EQ(ghost.b, 1);
    EXPECT_EQ(ghost.r, 0.3f);
    EXPECT_EQ(ghost.a, 0.5f);
    // Indices outside the table (a corrupt block) give the empty entry.
    EXPECT_EQ(p.colour(-1, 1).a, 0);
    EXPECT_EQ(p.colour(300, 1).g, 0);
}

TEST(Palette, RebuildingTheGlobalPaletteChangesWhatBlocksGet) {
    rebuildPalette(0.6f);
    EXPECT_EQ(palette.colour(3, 1).r, 0.6f);
    rebuildPalette(ColourPalette::kStartSaturation);
    EXPECT_EQ(palette.colour(3, 1).r, 0.3f);
}

// ---- Colour-vision deficiencies ----------------------------------------------

using Vec3 = std::array<double, 3>;
using Matrix = std::array<Vec3, 3>;

double linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// CIELAB (D65) of a linear RGB colour.
Vec3 lab(const Vec3& rgb) {
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// How a colour looks with the deficiency: Machado, Oliveira and Fernandes'
// (2009) matrices of full severity on linear RGB, clamped to the gamut.
Vec3 simulated(const Matrix& m, Rgba c) {
    const Vec3 in = {linear(c.r), linear(c.g), linear(c.b)};
    Vec3 out{};
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
    return lab(out);
}

struct Deficiency {
    const char* name;
    Matrix matrix;
};
const Deficiency kDeficiencies[] = {
    {"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

// The smallest CIELAB distance between two block colours (2..7) as someone
// with the deficiency sees them.
double closestPair(const ColourPalette& p, const Matrix& m) {
    double closest = 1e9;
    for (int a = 2; a <= 7; ++a)
        for (int b = a + 1; b <= 7; ++b) {
            const Vec3 la = simulated(m, p.entries[a]), lb = simulated(m, p.entries[b]);
            closest = std::min(closest, std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]));
        }
    return closest;
}

// Clearly apart side by side (a just noticeable difference is about 2.3).
constexpr double kApart = 15;

TEST(Palette, ColourSafeBlocksStayApartUnderEveryCommonDeficiency) {
    ColourPalette safe;
    safe.choose(BlockPalette::kColourSafe);
    safe.rebuild(0.3f);
    ColourPalette standard;
    for (const Deficiency& d : kDeficiencies)
        EXPECT_GT(closestPair(safe, d.matrix), kApart) << d.name;
    // The standard colours are what the choice is for: under protanopia
    // green and yellow nearly meet.
    EXPECT_LT(closestPair(standard, kDeficiencies[1].matrix), kApart);
}

TEST(Palette, ColourSafeChoiceKeepsItsColoursAtAnySaturationAndTheOtherEntries) {
    ColourPalette p;
    p.choose(BlockPalette::kColourSafe);
    p.rebuild(0.0f);
    const Rgba blue = p.entries[4];
    p.rebuild(0.8f);
    EXPECT_EQ(p.entries[4].b, blue.b);
    EXPECT_EQ(p.entries[4].r, blue.r);
    EXPECT_EQ(p.entries[1].r, 0);  // black, white and empty as before
    EXPECT_EQ(p.entries[8].g, 1);
    EXPECT_EQ(p.entries[0].a, 0);
    // Back to the standard colours on the next rebuild.
    p.choose(BlockPalette::kStandard);
    p.rebuild(0.8f);
    EXPECT_EQ(p.entries[4].r, 0.8f);
}

}  // namespace
}  // namespace mossbrick

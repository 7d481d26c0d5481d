// The general textures: block surface, background pictures, sphere map,
// particle star and logo.
#include <cmath>

#include "pictures.h"
#include "stroke_font.h"

namespace artgen {

namespace {

// A random number 0..1 from an index, for scattering things.
float scatter(int index, int seed) {
    // Averages two noise samples taken at different spacings and seeds. Half weights keep the sum
    // within the range of a single sample, but the results gather around the middle rather than
    // spreading evenly.
    return noise2(index * 7.31f + 0.5f, seed * 3.17f + 0.5f, seed) * 0.5f +
           noise2(index * 1.93f + 0.25f, seed * 5.71f + 0.75f, seed + 1) * 0.5f;
}

}  // namespace

// Works out a brightness first (bevel, grain, pits), tints it as stone, then lays moss over it.
// Each noise here is periodic, with the factor on u and v equal to the period passed along, so
// opposite edges match when the texture repeats; change both numbers together.
Canvas paintBlockTexture() {
    // One face of a stone brick: light from the top left catches the upper
    // and left bevels, a fine grain, a few pits, and moss creeping up from
    // the lower edge. Light greys throughout so the block colour shows.
    const int size = 256;
    Canvas c(size, size);
    c.shade([&](float x, float y) {
        const float u = x / size, v = y / size;
        const float bevel = 0.075f;
        const float dl = u, dr = 1 - u, dt = v, db = 1 - v;
        // Distance to the nearest side as a fraction of the tile, which also tells which bevel the
        // pixel belongs to.
        const float edge = std::min(std::min(dl, dr), std::min(dt, db));
        float light = 0.84f;
        if (edge < bevel) {
            // Halfway into the bevel, at edge = 0.0375, ramp is 0.5 and the top bevel gets 0.84 +
            // 0.075 = 0.915.
            const float ramp = 1 - edge / bevel;  // 1 at the rim
            // The exact float comparison works because edge is a copy of one of the four values.
            // On the corner diagonals two are equal and the earlier branch wins, giving mitred
            // corners.
            if (edge == dt)
                light = 0.84f + 0.15f * ramp;
            else if (edge == dl)
                light = 0.84f + 0.09f * ramp;
            else if (edge == dr)
                light = 0.84f - 0.2f * ramp;
            else
                light = 0.84f - 0.28f * ramp;
        }
        // Subtracting 0.5 centres the noise on zero, so it roughens the surface without shifting
        // its overall brightness much.
        const float grain = fbm2Periodic(u * 6, v * 6, 6, 5, 11) - 0.5f;
        const float speck = noise2Periodic(u * 80, v * 80, 80, 18) - 0.5f;
        light += grain * 0.22f + speck * 0.05f;
        // Just the highest peaks of the noise pass the threshold, which leaves small separate
        // pits.
        const float pit = smoothstep(0.86f, 0.93f, fbm2Periodic(u * 24, v * 24, 24, 2, 19));
        light -= pit * 0.1f;
        Rgba stone = {light, light * 0.985f, light * 0.95f, 1};

        // The second coordinate is fixed, so the height of the moss varies from column to column
        // but not within one.
        const float reach = 0.16f + 0.14f * fbm2Periodic(u * 5, 0.5f, 5, 3, 5);
        // The edges are given from high to low, so the result falls with height: for a reach of
        // 0.23, moss is full up to 0.13 above the lower edge and gone at 0.23.
        float moss = smoothstep(reach, reach - 0.1f, db);
        moss *= smoothstep(0.3f, 0.55f, fbm2Periodic(u * 12, v * 12, 12, 4, 9));
        const float tuft = noise2Periodic(u * 128, v * 128, 128, 3);
        const float felt = 0.7f + 0.22f * tuft;
        const Rgba mossColour = {felt * 0.8f, felt, felt * 0.74f, 1};
        // Stopping at 0.9 lets a little of the stone's shading through even the thickest moss.
        return mix(stone, mossColour, moss * 0.9f);
    });
    return c;
}

// Painted from back to front: sky, moon, hills, mist. Each step covers or tints what is already
// there, so the order decides what hides what.
Canvas paintBackgroundDusk() {
    const int size = 512;
    Canvas c(size, size);
    const Rgba zenith = rgb(0x1c2747), glow = rgb(0xe9a66b), haze = rgb(0x9a8fa8);
    c.shade([&](float x, float y) {
        const float v = y / size;
        Rgba sky = mix(zenith, rgb(0x5a5680), smoothstep(0.0f, 0.45f, v));
        sky = mix(sky, glow, smoothstep(0.35f, 0.62f, v) * 0.85f);
        // A few faint stars high up.
        const float star = noise2(x * 0.9f, y * 0.9f, 77);
        // Strength grows with the noise peak and fades to nothing at v = 0.3; at the very top a
        // peak of 1 gives 0.015 * 40 * 0.3 = 0.18, so the stars stay faint.
        if (star > 0.985f && v < 0.3f)
            sky = mix(sky, {1, 1, 1, 1}, (star - 0.985f) * 40 * (0.3f - v));
        return sky;
    });
    // The moon, soft edged, with a faint halo.
    c.fill([&](float x, float y) { return sdCircle(x, y, 372, 150, 60) / 6.0f; },
           [](float, float) { return rgb(0xf3e3c3, 0.12f); }, 300, 80, 450, 230);
    // The disc goes on after the halo, whose distance is divided by 6 to stretch its edge over
    // several pixels; this one keeps its true distance and a sharp rim.
    c.fill([&](float x, float y) { return sdCircle(x, y, 372, 150, 22); },
           [&](float x, float y) {
               const float m = fbm2(x * 0.08f, y * 0.08f, 3, 4);
               return mix(rgb(0xfff4dc), rgb(0xd9c9a8), m * 0.6f);
           },
           340, 120, 400, 180);
    // Five ranges of hills, fading into the haze with distance.
    const Rgba nearest = rgb(0x18261d);
    // The farthest range comes first so that nearer ones cover its foot. From layer 0 to 4 the
    // base drops from y = 300 to 468 and the haze share falls from 0.85 to 0.
    for (int layer = 0; layer < 5; ++layer) {
        const float depth = 1 - layer / 4.0f;  // 1 far .. 0 near
        const float baseY = 300 + layer * 42.0f;
        const float height = 40 + layer * 14.0f;
        const Rgba colour = mix(nearest, haze, depth * 0.85f);
        const int seed = 30 + layer;
        c.fill(
            [&](float x, float y) {
                // The crest rises at most height above baseY, so the paint box starts 2 pixels
                // higher still. The result is negative below the crest, which makes everything
                // down to the picture's edge part of the hill.
                const float ridge = baseY - height * fbm2(x / (140.0f - layer * 15), 0.5f, 5, seed);
                return ridge - y;
            },
            [&](float, float y) { return mix(colour, scaled(colour, 0.8f), (y - baseY) / 200); }, 0,
            baseY - height - 2, size, size);
    }
    // Mist settling between the ranges.
    c.shade([&](float x, float y) {
        // Each pixel reads back just itself, so the picture can be changed in place.
        Rgba p = c.at(static_cast<int>(x), static_cast<int>(y));
        // One ramp rises from 300 to 440 and the other falls from 400 to 512, so the mist is
        // thickest around y = 420. The noise is stretched three times wider than high, for flat
        // streaks.
        const float mist = smoothstep(300, 440, y) * smoothstep(512, 400, y) *
                           (0.5f + 0.5f * fbm2(x / 120, y / 40, 4, 41));
        return mix(p, haze, mist * 0.35f);
    });
    return c;
}

// Layers build up from the glow to the foreground moss. The blur follows them so that it softens
// them all, and the vignette comes last.
Canvas paintBackgroundMoss() {
    const int size = 512;
    Canvas c(size, size);
    c.shade([&](float x, float y) {
        const float v = y / size;
        // A bell-shaped falloff around (150, 60): 1 at the centre and about 0.37 at a distance of
        // 330 pixels.
        const float light = std::exp(-std::pow(std::hypot(x - 150, y - 60) / 330.0f, 2));
        Rgba base = mix(rgb(0x0f1f16), rgb(0x3d5e34), light);
        return mix(base, rgb(0xb9c77a), light * light * 0.45f * (1 - v));
    });
    // Out-of-focus light through leaves.
    for (int i = 0; i < 38; ++i) {
        // Stepping by a fixed fraction and keeping the remainder spreads the spots evenly; the
        // random fifth hides the pattern. The weights 0.8 and 0.2 keep the position within the
        // picture.
        const float bx = (std::fmod(i * 0.618034f, 1.0f) * 0.8f + scatter(i, 101) * 0.2f) * size;
        // The factor 0.65 holds the centres in the upper part, above about y = 333.
        const float by =
            (std::fmod(i * 0.414214f + 0.3f, 1.0f) * 0.8f + scatter(i, 102) * 0.2f) * size * 0.65f;
        const float r = 8 + 30 * scatter(i, 103);
        const Rgba tint = mix(rgb(0xd8e48a), rgb(0x9fd0a0), scatter(i, 104));
        const float alpha = 0.06f + 0.12f * scatter(i, 105);
        // Dividing the distance widens the soft edge, and the 8 pixels of margin in the box make
        // room for it; without them the spots would be cut off square.
        c.fill([&](float x, float y) { return sdCircle(x, y, bx, by, r) / 2.5f; },
               [&](float, float) {
                   return Rgba{tint.r, tint.g, tint.b, alpha};
               },
               bx - r - 8, by - r - 8, bx + r + 8, by + r + 8);
    }
    // Light shafts falling from the top left.
    c.shade([&](float x, float y) {
        Rgba p = c.at(static_cast<int>(x), static_cast<int>(y));
        // Equal along slanted lines, so one-dimensional noise over it gives long streaks instead
        // of blotches.
        const float along = (x + y * 0.55f) / 40.0f;
        // Cubing thins the shafts out, as a noise value of 0.5 drops to 0.125. The reversed ramp
        // fades them towards the bottom.
        const float shaft = std::pow(noise2(along, 0.5f, 111), 3.0f) * smoothstep(512, 0, y);
        return mix(p, rgb(0xe8f0b0), shaft * 0.18f);
    });
    // A cushion of moss over stones in the foreground.
    c.fill(
        [&](float x, float y) {
            // The cosine is subtracted, and y runs down, so the hump peaks at x = 180 around y =
            // 270. The noise moves it by up to 20 pixels, which stays below the box's top at 200.
            const float hump = 330 + 60 * std::cos((x - 180) / 170.0f) * -1 +
                               40 * (fbm2(x / 90, 2.5f, 4, 121) - 0.5f);
            return hump - y;
        },
        [&](float x, float y) {
            const float tuft = fbm2(x / 3.5f, y / 3.5f, 3, 131);
            const float patch = fbm2(x / 60, y / 60, 4, 132);
            Rgba moss = mix(rgb(0x1a3314), rgb(0x557a30), tuft * 0.45f + patch * 0.6f);
            return mix(moss, scaled(moss, 0.55f), smoothstep(380, 512, y));
        },
        0, 200, size, size);
    // Shallow depth of field: the whole glade is a little out of focus, so
    // it stays behind the game.
    c.blur(1);
    // Gentle vignette.
    c.shade([&](float x, float y) {
        Rgba p = c.at(static_cast<int>(x), static_cast<int>(y));
        // Distance from the centre in picture widths: 0.5 at the middle of a side, about 0.71 in
        // the corners, which are darkened to roughly 0.56.
        const float r = std::hypot(x / size - 0.5f, y / size - 0.5f);
        return scaled(p, 1 - 0.45f * smoothstep(0.35f, 0.75f, r));
    });
    return c;
}

// Each pixel inside the unit disc stands for a surface normal of a sphere seen from the front. The
// view direction is mirrored at that normal, and the colour is what the imagined surroundings show
// that way.
Canvas paintSphereMap() {
    const int size = 256;
    Canvas c(size, size);
    // Expects a direction of length 1; otherwise the light thresholds below would shift.
    auto environment = [](float rx, float ry, float rz) {
        const Rgba horizon = rgb(0xdfe8f0), zenith = rgb(0x4a78b8), ground = rgb(0x4b4f45);
        Rgba colour;
        // Splitting by sign keeps the base of both powers from being negative, which would give
        // NaN with these fractional exponents.
        if (ry >= 0) {
            colour = mix(horizon, zenith, std::pow(ry, 0.6f));
        } else {
            colour = mix(rgb(0x8d9488), ground, std::pow(-ry, 0.5f));
        }
        // A broad window light and a small hot spot, for the highlights.
        const float lx = 0.45f, ly = 0.55f, lz = 0.7f;
        // Only the light's direction needs normalising, so the result is the cosine of the angle
        // between the two.
        const float lightDot =
            (rx * lx + ry * ly + rz * lz) / std::sqrt(lx * lx + ly * ly + lz * lz);
        colour = mix(colour, {1, 1, 1, 1}, smoothstep(0.93f, 0.985f, lightDot));
        colour = mix(colour, rgb(0xfff2d8), 0.35f * smoothstep(0.6f, 0.95f, lightDot));
        return colour;
    };
    c.shade([&](float x, float y) {
        const float u = x / size * 2 - 1, v = 1 - y / size * 2;
        const float r2 = u * u + v * v;
        // Outside the disc there is no normal. The direction straight back is also what the
        // formula below reaches at the rim, so texture filtering there meets matching colours.
        if (r2 >= 1) return environment(0, 0, -1);
        const float nz = std::sqrt(1 - r2);
        // Mirrors (0, 0, 1) at the normal. The centre gives (0, 0, 1), and u = 0, v = 0.7071 gives
        // (0, 1, 0), straight up.
        return environment(2 * nz * u, 2 * nz * v, 2 * nz * nz - 1);
    });
    return c;
}

// Adds up a core, a glow and eight rays. Additive blending makes black invisible, so the shape
// lives in the colour and alpha stays 1.
Canvas paintParticleStar() {
    const int size = 64;
    Canvas c(size, size, {0, 0, 0, 1});
    c.shade([&](float x, float y) {
        const float dx = (x - size / 2.0f) / (size / 2.0f), dy = (y - size / 2.0f) / (size / 2.0f);
        const float r = std::hypot(dx, dy);
        float light = std::exp(-r * r * 60) + 0.45f * std::exp(-r * r * 9);
        // Four long rays and four short ones.
        light += 0.8f * std::exp(-std::fabs(dx) * 40) * std::pow(clamp01(1 - std::fabs(dy)), 3);
        light += 0.8f * std::exp(-std::fabs(dy) * 40) * std::pow(clamp01(1 - std::fabs(dx)), 3);
        // Distances to the two diagonals; 0.7071 turns the coordinate difference into a
        // perpendicular distance.
        const float d1 = std::fabs(dx - dy) * 0.7071f, d2 = std::fabs(dx + dy) * 0.7071f;
        // The short rays end at r = 1 / 1.4, about 0.71. Clamping before squaring matters, as a
        // negative base would grow again further out.
        light += 0.35f * std::exp(-d1 * 50) * std::pow(clamp01(1 - r * 1.4f), 2);
        light += 0.35f * std::exp(-d2 * 50) * std::pow(clamp01(1 - r * 1.4f), 2);
        light *= smoothstep(1.0f, 0.85f, r);  // black at the sprite's edge
        // The parts sum to 3.75 at the exact centre, so the clamp leaves a solid white core there.
        const float l = clamp01(light);
        return Rgba{l, l, l * 0.96f, 1};
    });
    return c;
}

// Paints the bricks, then the moss, then the two words over a canvas that keeps its alpha for the
// free areas.
Canvas paintLogo() {
    Canvas c(256, 128);
    // Three bricks stacked like a wall, the top one under a cushion of moss.
    struct Brick {
        float cx, cy;
    };
    // Each brick is 52 by 34 pixels, so these centres leave gaps of 2 pixels both ways. The upper
    // brick must stay last, since the moss is placed by index 2.
    const Brick bricks[] = {{30, 96}, {84, 96}, {57, 60}};
    const Rgba stone = rgb(0xc4bdae), stoneDark = rgb(0x77705f);
    for (const Brick& b : bricks) {
        // Each shadow is painted just before its own brick, which then covers all but the offset
        // edge.
        c.fill([&](float x, float y) { return sdRoundedBox(x, y, b.cx + 2, b.cy + 3, 26, 17, 4); },
               [](float, float) {
                   return Rgba{0, 0, 0, 0.45f};
               },
               b.cx - 30, b.cy - 20, b.cx + 32, b.cy + 24);
        c.fill([&](float x, float y) { return sdRoundedBox(x, y, b.cx, b.cy, 26, 17, 4); },
               [&](float x, float y) {
                   const float shade = (y - (b.cy - 17)) / 34.0f;
                   const float grain = fbm2(x / 5, y / 5, 3, 71);
                   Rgba s =
                       mix(mix(stone, stoneDark, shade * 0.75f), scaled(stone, 0.8f), grain * 0.4f);
                   // A darker rim and a lit top edge.
                   const float rim = -sdRoundedBox(x, y, b.cx, b.cy, 26, 17, 4);
                   // Depth inside the outline decides first, so the lit band starts below the dark
                   // rim and is about 2.5 pixels high.
                   if (rim < 2.5f)
                       s = scaled(s, 0.75f);
                   else if (y < b.cy - 12)
                       s = mix(s, {1, 1, 1, 1}, 0.25f);
                   return s;
               },
               b.cx - 27, b.cy - 18, b.cx + 27, b.cy + 18);
    }
    const Brick& top = bricks[2];
    c.fill(
        [&](float x, float y) {
            // The cushion: over the brick's upper part, hanging down in tufts.
            const float hang = 8 + 7 * fbm2(x / 5, 0.5f, 3, 72) +
                               8 * std::exp(-std::pow((x - 45) / 4, 2)) +
                               6 * std::exp(-std::pow((x - 70) / 3, 2));
            const float bump = 2.5f * fbm2(x / 3, 1.5f, 3, 74);
            const float box = sdRoundedBox(x, y, top.cx, top.cy, 28, 19, 6);
            // The largest value is negative just where all are, so this cuts the box off at the
            // underside, y = 43 + hang. The two bell terms lengthen the tufts by 8 pixels at x =
            // 45 and 6 at x = 70.
            return std::max({box, (top.cy - 21 - bump) - y, y - (top.cy - 17 + hang)});
        },
        [&](float x, float y) {
            return mix(rgb(0x3f7d26), rgb(0x9ad04a), fbm2(x / 2.5f, y / 2.5f, 3, 73));
        },
        top.cx - 30, top.cy - 26, top.cx + 30, top.cy + 20);
    // The word mark: "moss" over "brick".
    StrokeStyle style;
    style.penRadius = 3.4f;
    style.outlineWidth = 2.4f;
    style.outline = rgb(0x14201a);
    style.shadowOffset = 2.0f;
    style.shadowAlpha = 0.5f;
    TextPlacement place;
    place.unitX = 2.55f;
    place.unitY = 3.4f;
    // A full-width letter with its pen takes 7 * 2.55 + 6.8 = 24.65 pixels, so neighbouring fills
    // stay apart at this advance while their dark rims run together.
    place.advance = 26.0f;
    place.originX = 121;
    place.baselineY = 56;
    paintStrokes(
        c, textSegments("moss", place), style,
        [](float, float y) { return mix(rgb(0xc0ea78), rgb(0x4f9a2c), (y - 30) / 28); }, 100, 0,
        256, 70);
    // Only the baseline changes; the second word keeps the left edge and size of the first. Its
    // tall letters reach up to y = 110 - 34 = 76, near the start of the colour gradient at 72.
    place.baselineY = 110;
    paintStrokes(
        c, textSegments("brick", place), style,
        [](float, float y) { return mix(rgb(0xf4eee2), rgb(0xa59d8c), (y - 72) / 40); }, 100, 60,
        256, 128);
    return c;
}

}  // namespace artgen

// The arctic sky of the skybox. The whole sky is one function of the
// viewing direction; each face is painted by asking, for every texel, in
// which direction the box shows it (the skybox's own face table), so the
// six pictures meet without seams.
#include <cmath>

#include "pictures.h"
#include "render/geometry/skybox_geometry.h"

namespace artgen {

namespace {

struct Dir {
    float x, y, z;
};

Dir normalised(float x, float y, float z) {
    const float l = std::sqrt(x * x + y * y + z * z);
    return {x / l, y / l, z / l};
}

// The low polar sun stands ahead of the camera (the "front" face, +z in
// box coordinates), a little to the right.
const Dir kSun = normalised(0.32f, 0.2f, 0.94f);

// Height of the far ice ridges above the horizon, by azimuth.
float ridgeHeight(float x, float z) {
    const float l = std::hypot(x, z);
    const float cx = x / l, cz = z / l;  // a point on the unit circle: periodic in azimuth
    const float broad = fbm2(cx * 2.2f + 10, cz * 2.2f + 10, 4, 201);
    const float sharp = 1 - std::fabs(2 * fbm2(cx * 6 + 3, cz * 6 + 3, 4, 202) - 1);
    return 0.01f + 0.16f * std::pow(broad, 1.8f) + 0.05f * sharp * broad;
}

Rgba skyColour(Dir d) {
    const float e = d.y;
    const Rgba zenith = rgb(0x3d6fae), horizon = rgb(0xd9e6f0), low = rgb(0xf1ead8);
    const float sunDot = d.x * kSun.x + d.y * kSun.y + d.z * kSun.z;

    // Sky above.
    Rgba sky = mix(horizon, zenith, std::pow(clamp01(e), 0.55f));
    sky = mix(sky, low, std::exp(-std::max(e, 0.0f) * 14) * 0.5f);
    sky = mix(sky, rgb(0xfff1d6), 0.35f * std::pow(clamp01(sunDot), 6.0f));
    sky = mix(sky, rgb(0xfff6e4), 0.6f * std::pow(clamp01(sunDot), 60.0f));
    sky = mix(sky, rgb(0xfffcf4), smoothstep(0.9975f, 0.9985f, sunDot));

    // High thin clouds drifting in bands.
    if (e > 0) {
        const float k = 1.0f / (e + 0.08f);
        const float px = d.x * k, pz = d.z * k;  // on a cloud layer above
        const float n = fbm2(px * 1.1f + 4, pz * 1.1f + 9, 6, 211);
        float cloud = smoothstep(0.52f, 0.78f, n) * smoothstep(0.02f, 0.12f, e);
        cloud *= 1 - smoothstep(0.65f, 0.95f, e) * 0.7f;
        const Rgba lit = mix(rgb(0xf4f6f8), rgb(0xffe9c8), std::pow(clamp01(sunDot), 6.0f));
        sky = mix(sky, mix(lit, rgb(0xaab8c8), smoothstep(0.7f, 0.9f, n) * 0.5f), cloud * 0.85f);
    }

    // Snowy ridges on the horizon, their flanks lit from the sun's side,
    // with streaks of rock in the gullies of the steeper slopes.
    const float ridge = ridgeHeight(d.x, d.z);
    if (e >= 0 && e < ridge + 0.004f) {
        const float l = std::hypot(d.x, d.z);
        const float ux = d.x / l, uz = d.z / l;
        const float step = 0.01f, c = std::cos(step), s = std::sin(step);
        const float slope = (ridgeHeight(ux * c - uz * s, ux * s + uz * c) -
                             ridgeHeight(ux * c + uz * s, -ux * s + uz * c)) /
                            (2 * step);
        const float sunSide = ux * kSun.z - uz * kSun.x > 0 ? 1.0f : -1.0f;
        // Relief: a height field over the face of the range, shaded by its
        // slope towards the sun, blended with the slope of the skyline
        // near the crest.
        auto relief = [&](float x, float z) { return fbm3(x * 18, z * 18, e * 22, 4, 241); };
        const float dr =
            (relief(ux * c - uz * s, ux * s + uz * c) - relief(ux * c + uz * s, -ux * s + uz * c)) /
            (2 * step);
        const float crest = e / (ridge + 0.001f);
        const float shade = (1 - crest) * dr * 0.05f + crest * slope * 2.5f;
        const float light = 0.84f + 0.2f * std::clamp(shade * sunSide, -1.0f, 1.0f);
        const float gully = fbm3(ux * 50, uz * 50, e * 7, 4, 221);
        const float steep = smoothstep(0.05f, 0.3f, std::fabs(slope));
        const float rock = smoothstep(0.58f, 0.7f, gully) * steep * (1 - e / (ridge + 0.001f));
        Rgba mountain = mix(rgb(0xeef3f8), rgb(0x7f90a6), rock * 0.8f);
        mountain = scaled(mountain, light);
        mountain.a = 1;
        // Distance haze, thicker towards the foot of the range.
        mountain = mix(mountain, horizon, 0.35f * (1 - e / (ridge + 0.001f)) + 0.1f);
        const float edge = clamp01((ridge + 0.004f - e) / 0.004f);
        sky = mix(sky, mountain, edge);
    }

    // The snow plain below, in perspective, with wind-carved ridges.
    if (e < 0) {
        const float k = 1.0f / (-e + 0.002f);
        const float px = d.x * k, pz = d.z * k;
        const float wind = fbm2(px * 0.25f + pz * 0.1f, pz * 0.4f - px * 0.08f, 5, 231);
        const float fine = noise2(px * 2, pz * 2, 232);
        Rgba snow =
            mix(rgb(0xb9cbe0), rgb(0xf5f8fb), smoothstep(0.3f, 0.7f, wind) * 0.9f + fine * 0.1f);
        snow = mix(snow, rgb(0xfff4e0), 0.3f * std::pow(clamp01(sunDot + 0.1f), 8.0f));
        const float fog = std::exp(-k * 0.04f);
        sky = mix(horizon, snow, fog);
    }
    sky.a = 1;
    return sky;
}

}  // namespace

Canvas paintSkyFace(int slot, int size) {
    const mossbrick::SkyFace& face = mossbrick::skyFaceForSlot(slot);
    Canvas c(size, size);
    c.shade([&](float x, float y) {
        // Texel centres run from 0.5/size to 1 - 0.5/size; texels on the
        // edge of two faces then show (nearly) the same direction.
        const auto p = mossbrick::skyPointAt(face, x / size, y / size);
        return skyColour(normalised(p[0], p[1], p[2]));
    });
    return c;
}

}  // namespace artgen

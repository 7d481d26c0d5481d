/*
 * Overwrites part of an Options record with one of four fixed sets of values. applyPreset uses the
 * mode as index into the table and copies the entry member by member; settings without a field
 * there, such as the music volume or the gravity constant, stay as they are.
 */
#include <iterator>

#include "common/log.h"
#include "options/options_file.h"

namespace mossbrick {
namespace {

// One column per preset: 0 "snail", 1 "slow", 2 "medium", 3 "fast".
struct PresetColumn {
    // The fields stand in the order of the numbers in kPresets, so adding or moving one means
    // changing all four entries. In "fast", for example, the eighth number, 2, goes to
    // environment_mapping.
    bool plastic_scheme, music, play_sound_fx, enable_texturing, enable_mipmapping, reserved2,
        nice_textures;
    int environment_mapping;
    bool alpha_blending, lighting, specular_lighting, smooth_shading, backface_culling, blur,
        landing_particles, textured_blocks, visualfx;
    int particles;
    bool ghost_tile, tiles_preview, background, draw_skybox;
    int block_style, reserved1;
};

// clang-format off
constexpr PresetColumn kPresets[] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0,  2, 0, 0, 0, 0, 1, 0},
    {1, 0, 1, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0, 0, 0, 10, 1, 1, 1, 0, 2, 0},
    {1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 20, 1, 1, 1, 1, 3, 2},
    {1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 0, 1, 1, 1, 30, 1, 1, 1, 1, 3, 2},
};
// clang-format on

}  // namespace

// Valid modes are 0..3, the indexes of the table. For another mode init_mode is still stored and a
// line is logged, but the remaining settings are not touched.
void applyPreset(Options& record, int mode) {
    record.init_mode = mode;
    if (mode < 0 || mode >= static_cast<int>(std::size(kPresets))) {
        logError("\nwrong init-mode.");
        return;
    }
    const PresetColumn& p = kPresets[mode];
    record.plastic_scheme = p.plastic_scheme;
    record.music = p.music;
    record.play_sound_fx = p.play_sound_fx;
    record.enable_texturing = p.enable_texturing;
    record.enable_mipmapping = p.enable_mipmapping;
    record.reserved2 = p.reserved2;
    record.nice_textures = p.nice_textures;
    record.environment_mapping = p.environment_mapping;
    record.alpha_blending = p.alpha_blending;
    record.lighting = p.lighting;
    record.specular_lighting = p.specular_lighting;
    record.smooth_shading = p.smooth_shading;
    record.backface_culling = p.backface_culling;
    record.blur = p.blur;
    record.landing_particles = p.landing_particles;
    record.textured_blocks = p.textured_blocks;
    record.visualfx = p.visualfx;
    record.particles = p.particles;
    record.ghost_tile = p.ghost_tile;
    record.tiles_preview = p.tiles_preview;
    record.background = p.background;
    record.draw_skybox = p.draw_skybox;
    record.block_style = p.block_style;
    record.reserved1 = p.reserved1;
}

}  // namespace mossbrick

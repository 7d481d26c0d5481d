#pragma once
// The one global settings record. Its memory image is the file options.dat
// byte for byte, so the layout below is a file format: every offset is
// checked at compile time, and padding is spelled out as members so that it
// is zero in the defaults and round-trips through the file.
#include <cstddef>
#include <cstdint>

namespace mossbrick {

struct Colour4 {
    float r, g, b, a;
};

struct LightColours {
    Colour4 ambient;
    Colour4 specular;
    Colour4 diffuse;
};

struct MaterialColours {
    Colour4 ambient;
    Colour4 specular;
    Colour4 diffuse;
    float shininess;
};

struct GlColours {
    LightColours light0;
    MaterialColours material0;
};

struct Options {
    std::int32_t init_mode = 2;
    std::int32_t plastic_scheme = 1;
    float motion_smoothness = 15.0f;
    float settle_epsilon = 0.02f;
    float gravity_constant = 9.81f;
    std::int32_t game_style = 1;
    std::int32_t game_length = 1;
    std::int32_t tile_style = 1;
    std::int32_t pwidth = 1;
    std::int32_t pheight = 1;
    bool swing_playfield = true;
    std::uint8_t pad_41[3] = {};
    float swing_range = 15.0f;
    float swing_smoothness = 5.0f;
    char name[21] = "your nickname";
    char email[151] = "player@mossbrick.example.org";
    char avatar[151] = "https://mossbrick.example.org/avatars/default.png";
    char link[151] = "https://mossbrick.example.org/";
    std::uint8_t pad_526[2] = {};
    std::int32_t audio_buffer_size = 2056;
    bool music = true;
    bool play_sound_fx = true;
    bool rotate_sound = true;
    bool move_sound = false;
    bool drop_sound = true;
    bool score_sound = true;
    std::uint8_t pad_538[2] = {};
    float music_volume = 0.75f;
    float sound_fx_volume = 0.5f;
    char music_file[255] = "music.pak";
    bool random_music_play = true;
    bool visualfx = true;
    bool fullscreen = false;
    std::uint8_t pad_806[2] = {};
    std::int32_t particles = 20;
    std::int32_t helper_line = 1;
    std::int32_t game_physics = 2;
    bool ghost_tile = true;
    bool tiles_preview = true;
    bool background = true;
    bool draw_skybox = true;
    std::int32_t block_style = 3;
    bool block_texture_style = true;
    std::uint8_t pad_829[3] = {};
    std::int32_t reserved1 = 2;
    bool textured_blocks = true;
    std::uint8_t pad_837[3] = {};
    float bevelation = 0.15f;
    std::int32_t slices = 20;
    float color_saturation = 0.0f;
    std::int32_t window_width = -1;
    std::int32_t window_height = -1;
    bool enable_texturing = true;
    bool enable_mipmapping = true;
    bool reserved2 = false;
    bool nice_textures = true;
    std::int32_t environment_mapping = 0;
    bool alpha_blending = true;
    bool lighting = true;
    std::uint8_t pad_870[2] = {};
    GlColours gl = {
        {{0.1f, 0.1f, 0.1f, 1.0f}, {0.4f, 0.4f, 0.4f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f}},
        {{0.4f, 0.4f, 0.4f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 20.0f}};
    bool specular_lighting = false;
    bool smooth_shading = true;
    bool backface_culling = true;
    bool blur = false;
    bool landing_particles = true;
    std::uint8_t pad_977[3] = {};
};

constexpr std::size_t kOptionsFileSize = 980;

// The global record, holding the defaults before main runs.
extern Options options;

}  // namespace mossbrick

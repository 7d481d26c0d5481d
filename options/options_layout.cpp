// Compile-time proof that the record is the file: size and every offset.
#include "options/options_layout.h"

#include <array>
#include <type_traits>

#include "options/options.h"

namespace mossbrick {
namespace {

// offsetof is guaranteed to work for standard-layout types, so the offset checks below rest on
// this.
static_assert(std::is_standard_layout_v<Options>, "Options must stay a plain record");
// Loading copies the image in with memcpy and saving writes the object's bytes, which is sound
// only for such a type.
static_assert(std::is_trivially_copyable_v<Options>, "Options is copied byte for byte");
// The last bool sits at 976; its one byte and the three of pad_977 end at 980.
static_assert(sizeof(Options) == kOptionsFileSize, "options.dat is 980 bytes");

// The # puts the member's name into the message, so a failed build says which member moved.
#define MOSSBRICK_AT(member, offset) \
    static_assert(offsetof(Options, member) == (offset), #member " moved in options.dat")

MOSSBRICK_AT(init_mode, 0);
MOSSBRICK_AT(plastic_scheme, 4);
MOSSBRICK_AT(motion_smoothness, 8);
MOSSBRICK_AT(settle_epsilon, 12);
MOSSBRICK_AT(gravity_constant, 16);
MOSSBRICK_AT(game_style, 20);
MOSSBRICK_AT(game_length, 24);
MOSSBRICK_AT(tile_style, 28);
MOSSBRICK_AT(pwidth, 32);
MOSSBRICK_AT(pheight, 36);
MOSSBRICK_AT(swing_playfield, 40);
// The bool at 40 takes one byte and pad_41 three, which brings the float to a multiple of four.
MOSSBRICK_AT(swing_range, 44);
MOSSBRICK_AT(swing_smoothness, 48);
// Character arrays need no alignment, so the four texts follow one another without gaps: 52 + 21 =
// 73, 73 + 151 = 224, 224 + 151 = 375. The last ends at 526, and two bytes of padding lead to 528.
MOSSBRICK_AT(name, 52);
MOSSBRICK_AT(email, 73);
MOSSBRICK_AT(avatar, 224);
MOSSBRICK_AT(link, 375);
MOSSBRICK_AT(audio_buffer_size, 528);
MOSSBRICK_AT(music, 532);
MOSSBRICK_AT(play_sound_fx, 533);
MOSSBRICK_AT(rotate_sound, 534);
MOSSBRICK_AT(move_sound, 535);
MOSSBRICK_AT(drop_sound, 536);
MOSSBRICK_AT(score_sound, 537);
MOSSBRICK_AT(music_volume, 540);
MOSSBRICK_AT(sound_fx_volume, 544);
MOSSBRICK_AT(music_file, 548);
// 548 + 255 = 803, so three bools follow the file name directly, and two padding bytes bring
// particles to 808.
MOSSBRICK_AT(random_music_play, 803);
MOSSBRICK_AT(visualfx, 804);
MOSSBRICK_AT(fullscreen, 805);
MOSSBRICK_AT(particles, 808);
MOSSBRICK_AT(helper_line, 812);
MOSSBRICK_AT(game_physics, 816);
MOSSBRICK_AT(ghost_tile, 820);
MOSSBRICK_AT(tiles_preview, 821);
MOSSBRICK_AT(background, 822);
MOSSBRICK_AT(draw_skybox, 823);
MOSSBRICK_AT(block_style, 824);
MOSSBRICK_AT(block_texture_style, 828);
MOSSBRICK_AT(reserved1, 832);
MOSSBRICK_AT(textured_blocks, 836);
MOSSBRICK_AT(bevelation, 840);
MOSSBRICK_AT(slices, 844);
MOSSBRICK_AT(color_saturation, 848);
MOSSBRICK_AT(window_width, 852);
MOSSBRICK_AT(window_height, 856);
MOSSBRICK_AT(enable_texturing, 860);
MOSSBRICK_AT(enable_mipmapping, 861);
MOSSBRICK_AT(reserved2, 862);
MOSSBRICK_AT(nice_textures, 863);
MOSSBRICK_AT(environment_mapping, 864);
MOSSBRICK_AT(alpha_blending, 868);
MOSSBRICK_AT(lighting, 869);
// A colour is four floats of four bytes, hence the steps of 16 up to shininess, which ends at 972.
MOSSBRICK_AT(gl.light0.ambient, 872);
MOSSBRICK_AT(gl.light0.specular, 888);
MOSSBRICK_AT(gl.light0.diffuse, 904);
MOSSBRICK_AT(gl.material0.ambient, 920);
MOSSBRICK_AT(gl.material0.specular, 936);
MOSSBRICK_AT(gl.material0.diffuse, 952);
MOSSBRICK_AT(gl.material0.shininess, 968);
MOSSBRICK_AT(specular_lighting, 972);
MOSSBRICK_AT(smooth_shading, 973);
MOSSBRICK_AT(backface_culling, 974);
MOSSBRICK_AT(blur, 975);
MOSSBRICK_AT(landing_particles, 976);

#undef MOSSBRICK_AT

// The offset of a member that must be a bool: a member whose type changes
// stops the build instead of being normalised as a bool.
template <typename Member>
consteval std::size_t boolAt(std::size_t offset) {
    static_assert(std::is_same_v<Member, bool>, "only bool members are normalised");
    return offset;
}

// Takes type and offset from the same member name, so the two cannot come from different members.
#define MOSSBRICK_BOOL(member) boolAt<decltype(Options::member)>(offsetof(Options, member))

// Kept by hand: a new bool in Options must be added here as well, in offset order, or its byte is
// loaded as the file has it. The checks above do not notice a missing one.
constexpr std::array kBoolOffsets = {
    MOSSBRICK_BOOL(swing_playfield),
    MOSSBRICK_BOOL(music),
    MOSSBRICK_BOOL(play_sound_fx),
    MOSSBRICK_BOOL(rotate_sound),
    MOSSBRICK_BOOL(move_sound),
    MOSSBRICK_BOOL(drop_sound),
    MOSSBRICK_BOOL(score_sound),
    MOSSBRICK_BOOL(random_music_play),
    MOSSBRICK_BOOL(visualfx),
    MOSSBRICK_BOOL(fullscreen),
    MOSSBRICK_BOOL(ghost_tile),
    MOSSBRICK_BOOL(tiles_preview),
    MOSSBRICK_BOOL(background),
    MOSSBRICK_BOOL(draw_skybox),
    MOSSBRICK_BOOL(block_texture_style),
    MOSSBRICK_BOOL(textured_blocks),
    MOSSBRICK_BOOL(enable_texturing),
    MOSSBRICK_BOOL(enable_mipmapping),
    MOSSBRICK_BOOL(reserved2),
    MOSSBRICK_BOOL(nice_textures),
    MOSSBRICK_BOOL(alpha_blending),
    MOSSBRICK_BOOL(lighting),
    MOSSBRICK_BOOL(specular_lighting),
    MOSSBRICK_BOOL(smooth_shading),
    MOSSBRICK_BOOL(backface_culling),
    MOSSBRICK_BOOL(blur),
    MOSSBRICK_BOOL(landing_particles),
};

#undef MOSSBRICK_BOOL

}  // namespace

// The table has static storage, so the returned span stays valid for the whole run.
std::span<const std::size_t> boolMemberOffsets() {
    return kBoolOffsets;
}

// Must run on the raw bytes before they are copied into an Options, since afterwards a byte such
// as 7 would already sit in a bool. 0 stays 0 and 7 becomes 1; bytes of other members and the
// padding are not touched. The highest offset used is 976.
void normaliseBoolBytes(unsigned char* image) {
    for (std::size_t offset : kBoolOffsets) image[offset] = image[offset] != 0 ? 1 : 0;
}

}  // namespace mossbrick

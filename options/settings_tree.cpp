/*
 * Builds the flat list of rows from which the options tree is made. A small builder remembers the
 * branch opened last and files the following leaves under it, so the order of the calls sets both
 * the order of the rows and the shape of the tree. settingsTree goes once through the table, binds
 * each leaf to the address of a member of the record, and moves the finished list out. No
 * setting's value is read or changed here.
 */
#include "options/settings_tree.h"

#include <initializer_list>
#include <utility>

#include "options/options.h"

namespace mossbrick {
namespace {

constexpr int kSliderWidth = 200;
constexpr int kColourSliderWidth = 300;
constexpr int kRadioWidth = 200;

// Collects the rows in creation order; each leaf goes under the branch
// opened last unless it names another one.
class TreeBuilder {
  public:
    // The row keeps its default kind, Branch, and its `branch` stays empty, as its place is in the
    // path itself. Only a view of the path is stored, so the text must outlive the rows, as string
    // literals do.
    void branch(std::string_view path) {
        SettingRow row;
        row.text = path;
        rows_.push_back(row);
        current_ = path;
    }
    void check(std::string_view label, bool& member,
               SettingNotify notify = SettingNotify::Nothing) {
        // The type of the pointer picks the alternative of SettingMember: bool* here, float* and
        // std::int32_t* for the other kinds.
        leaf(SettingKind::Check, label, &member, notify);
    }
    void slider(std::string_view label, float& member, float lo, float hi,
                SettingNotify notify = SettingNotify::Nothing, int width = kSliderWidth) {
        // The reference points into rows_ and holds only until the next row is added, which may
        // move the vector's contents. So the row is completed at once.
        SettingRow& row = leaf(SettingKind::Slider, label, &member, notify);
        row.minimum = lo;
        row.maximum = hi;
        row.width = width;
    }
    void intSlider(std::string_view label, std::int32_t& member, float lo, float hi) {
        // The limits are floats although the member is an integer, because SettingRow has one pair
        // of limits for both kinds of slider.
        SettingRow& row = leaf(SettingKind::IntSlider, label, &member, SettingNotify::Nothing);
        row.minimum = lo;
        row.maximum = hi;
        row.width = kSliderWidth;
    }
    // A radio column is the single leaf " " of its branch.
    void radio(std::int32_t& member, std::initializer_list<std::string_view> choices,
               SettingNotify notify = SettingNotify::Nothing) {
        SettingRow& row = leaf(SettingKind::Radio, " ", &member, notify);
        // The value is the index of the chosen button, so three choices give 0..2. The list must
        // not be empty: its size is unsigned, and 0 - 1 would wrap to a huge maximum.
        row.maximum = static_cast<float>(choices.size() - 1);
        // Copies the views into the row's own vector, since the initializer list ends with the
        // call.
        row.choices = choices;
        row.width = kRadioWidth;
    }
    // The red, green and blue of a light or material colour, each in its
    // own wide slider labelled with the member's dotted path.
    void colour(std::string_view r, std::string_view g, std::string_view b, Colour4& member) {
        // Three independent leaves, each notifying Lighting, so a change to one channel is enough
        // to be taken over.
        slider(r, member.r, 0.0f, 1.0f, SettingNotify::Lighting, kColourSliderWidth);
        slider(g, member.g, 0.0f, 1.0f, SettingNotify::Lighting, kColourSliderWidth);
        slider(b, member.b, 0.0f, 1.0f, SettingNotify::Lighting, kColourSliderWidth);
    }
    // Later leaves go to `path`, an earlier branch, until the next branch.
    void under(std::string_view path) { current_ = path; }

    // Empties the builder, hence the &&: it can be called only on a builder the caller gives up
    // with std::move.
    std::vector<SettingRow> rows() && { return std::move(rows_); }

  private:
    // The part common to the leaf kinds: appends a row under current_ and returns it, so that the
    // caller can add range, width or choices. A branch must have been opened before, or the leaf
    // gets an empty branch path.
    SettingRow& leaf(SettingKind kind, std::string_view label, SettingMember member,
                     SettingNotify notify) {
        SettingRow& row = rows_.emplace_back();
        row.kind = kind;
        row.text = label;
        row.branch = current_;
        row.member = member;
        row.notify = notify;
        return row;
    }

    std::vector<SettingRow> rows_;
    std::string_view current_;
};

}  // namespace

std::vector<SettingRow> settingsTree(Options& o) {
    using N = SettingNotify;
    TreeBuilder t;
    t.branch("/Options/opengl/");
    t.check("alpha blending   :", o.alpha_blending, N::GlState);
    t.check("smooth shading   :", o.smooth_shading, N::GlState);
    t.check("backface culling :", o.backface_culling, N::GlState);

    t.branch("/Options/opengl/lighting/");
    t.check("lighting         :", o.lighting, N::Lighting);
    t.check("specular lighting:", o.specular_lighting, N::Lighting);
    // There is no row for "/Options/opengl/lighting/light0/" itself; that level appears only
    // inside the paths of its children. The same holds for "material/".
    t.branch("/Options/opengl/lighting/light0/ambient component/");
    t.colour("gl.light0.ambient.r:", "gl.light0.ambient.g:", "gl.light0.ambient.b:",
             o.gl.light0.ambient);
    t.branch("/Options/opengl/lighting/light0/diffuse component/");
    t.colour("gl.light0.diffuse.r:", "gl.light0.diffuse.g:", "gl.light0.diffuse.b:",
             o.gl.light0.diffuse);
    t.branch("/Options/opengl/lighting/light0/specular component/");
    t.colour("gl.light0.specular.r:", "gl.light0.specular.g:", "gl.light0.specular.b:",
             o.gl.light0.specular);
    t.branch("/Options/opengl/lighting/material/ambient component/");
    t.colour("gl.material0.ambient.r:", "gl.material0.ambient.g:", "gl.material0.ambient.b:",
             o.gl.material0.ambient);
    t.branch("/Options/opengl/lighting/material/diffuse component/");
    t.colour("gl.material0.diffuse.r:", "gl.material0.diffuse.g:", "gl.material0.diffuse.b:",
             o.gl.material0.diffuse);
    t.branch("/Options/opengl/lighting/material/specular component/");
    t.colour("gl.material0.specular.r:", "gl.material0.specular.g:", "gl.material0.specular.b:",
             o.gl.material0.specular);

    t.branch("/Options/opengl/environment mapping/");
    // The order of the choices fixes the stored numbers, which the speed presets write too: "fast"
    // stores 2, cube mapping. A button inserted in the middle would shift them.
    t.radio(o.environment_mapping, {"no environment mapping", "sphere mapping", "cube mapping"},
            N::GlState);
    t.branch("/Options/opengl/texture/");
    t.check("enable texturing :", o.enable_texturing, N::GlState);
    t.check("enable mipmapping:", o.enable_mipmapping, N::GlState);
    t.check("nice textures    :", o.nice_textures, N::GlState);

    // The OpenGL leaves above each notify the renderer; from here on only the skybox and the
    // colour saturation do.
    t.branch("/Options/audio/");
    t.check("play sound fx    :", o.play_sound_fx);
    t.slider("sound fx volume  :", o.sound_fx_volume, 0.0f, 1.0f);
    t.slider("music volume     :", o.music_volume, 0.0f, 1.0f);
    t.check("random music play:", o.random_music_play);
    t.branch("/Options/audio/sound fx/");
    t.check("move sound  :", o.move_sound);
    t.check("rotate sound:", o.rotate_sound);
    t.check("drop sound  :", o.drop_sound);
    t.check("score sound :", o.score_sound);

    // Has no leaves of its own, but its row puts the node ahead of its children.
    t.branch("/Options/gameplay/");
    t.branch("/Options/gameplay/previews/");
    t.check("tiles preview:", o.tiles_preview);
    t.check("ghost tile   :", o.ghost_tile);
    t.branch("/Options/gameplay/helper line/");
    t.radio(o.helper_line, {"no helper line", "one helper line", "multi helper lines"});
    t.branch("/Options/gameplay/game physics/");
    t.radio(o.game_physics, {"step (for slow computers)", "smooth", "gravity+smooth"});
    t.slider("gravity constant :", o.gravity_constant, 0.1f, 50.0f);
    t.slider("motion smoothness:", o.motion_smoothness, 1.0f, 50.0f);
    t.branch("/Options/gameplay/playfield swing/");
    t.check("swing playfield :", o.swing_playfield);
    t.slider("swing smoothness:", o.swing_smoothness, 0.0f, 50.0f);
    t.slider("swing range     :", o.swing_range, 0.0f, 180.0f);

    // The spelling must be the same here, in the child path and in under() below, because a leaf
    // names its branch by text alone.
    t.branch("/Options/visual apperance/");
    t.branch("/Options/visual apperance/block style/");
    // Seven choices, so the range is 0..6; the presets' block_style of 3 is "beveled box".
    t.radio(o.block_style,
            {"wireframe", "flat", "box", "beveled box", "round", "round - tubed", "metaballs"});
    t.check("textured blocks    :", o.textured_blocks);
    t.check("block texture style:", o.block_texture_style);
    t.slider("bevelation:", o.bevelation, 0.0f, 0.49f);
    t.intSlider("slices (tube/round):", o.slices, 4.0f, 50.0f);
    // Goes back to the parent for the remaining leaves. Calling branch() again would add a second
    // row for it.
    t.under("/Options/visual apperance/");
    t.check("draw skybox     :", o.draw_skybox, N::Lighting);
    t.slider("color saturation:", o.color_saturation, 0.0f, 1.0f, N::Palette);
    t.intSlider("particles/explos:", o.particles, 1.0f, 1000.0f);
    return std::move(t).rows();
}

}  // namespace mossbrick

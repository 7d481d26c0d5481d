/*
 * Lists the rows of the options window as one flat vector, in which a branch row carries a full
 * path and each leaf names the branch it belongs to. settingsTree drives a TreeBuilder from top to
 * bottom, so the order of the calls decides both the order of the rows and where each leaf lands.
 * Leaves are given the address of a member of the Options record, along with limits, choices and
 * the kind of notice a change calls for. Nothing here reads or changes a setting.
 */
#include "options/settings_tree.h"

#include <initializer_list>
#include <utility>

#include "common/translation.h"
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
    // Adds a row holding only its path and makes that path current for the leaves that follow.
    // Nesting exists only in the text of the path; no parent is looked up or created.
    void branch(std::string_view path) {
        SettingRow row;
        row.text = path;
        rows_.push_back(row);
        current_ = path;
    }
    void check(std::string_view label, bool& member,
               SettingNotify notify = SettingNotify::Nothing) {
        leaf(SettingKind::Check, label, &member, notify);
    }
    void slider(std::string_view label, float& member, float lo, float hi,
                SettingNotify notify = SettingNotify::Nothing, int width = kSliderWidth) {
        // The reference points into rows_ and is good only until the next row is added, so the
        // fields are filled at once.
        SettingRow& row = leaf(SettingKind::Slider, label, &member, notify);
        row.minimum = lo;
        row.maximum = hi;
        row.width = width;
    }
    // The limits are floats because they go into the same fields as a float slider's; the member
    // itself stays a 32-bit integer.
    void intSlider(std::string_view label, std::int32_t& member, float lo, float hi) {
        SettingRow& row = leaf(SettingKind::IntSlider, label, &member, SettingNotify::Nothing);
        row.minimum = lo;
        row.maximum = hi;
        row.width = kSliderWidth;
    }
    // A radio column is the single leaf " " of its branch.
    void radio(std::int32_t& member, std::initializer_list<std::string_view> choices,
               SettingNotify notify = SettingNotify::Nothing) {
        SettingRow& row = leaf(SettingKind::Radio, " ", &member, notify);
        // The limit is the position of the last choice counted from 0: three choices give 2, the
        // seven block styles 6. The list must not be empty, since size() - 1 would wrap round to a
        // huge number.
        row.maximum = static_cast<float>(choices.size() - 1);
        row.choices = choices;
        row.width = kRadioWidth;
    }
    // The red, green and blue of a light or material colour, each in its
    // own wide slider labelled with the member's dotted path.
    void colour(std::string_view r, std::string_view g, std::string_view b, Colour4& member) {
        // Alpha gets no slider and keeps its value in the record, such as the 0.0 of light0's
        // default diffuse colour.
        slider(r, member.r, 0.0f, 1.0f, SettingNotify::Lighting, kColourSliderWidth);
        slider(g, member.g, 0.0f, 1.0f, SettingNotify::Lighting, kColourSliderWidth);
        slider(b, member.b, 0.0f, 1.0f, SettingNotify::Lighting, kColourSliderWidth);
    }
    // Later leaves go to `path`, an earlier branch, until the next branch.
    void under(std::string_view path) { current_ = path; }

    // Moves the rows out and leaves the builder spent, so it can be called only on an rvalue, as
    // settingsTree does with std::move.
    std::vector<SettingRow> rows() && { return std::move(rows_); }

  private:
    SettingRow& leaf(SettingKind kind, std::string_view label, SettingMember member,
                     SettingNotify notify) {
        // Every leaf is made here, so the branch is always the one current at the time of the
        // call. Limits, choices and width keep SettingRow's own defaults unless the caller sets
        // them.
        SettingRow& row = rows_.emplace_back();
        row.kind = kind;
        row.text = label;
        row.branch = current_;
        row.member = member;
        row.notify = notify;
        return row;
    }

    std::vector<SettingRow> rows_;
    // A view, not a copy: the path passed to branch or under must outlive the builder's use of it,
    // which string literals do.
    std::string_view current_;
};

}  // namespace

// The rows refer to `o` by address, so the record must stay in place for as long as they are used.
// A new setting needs a call at the point where its row should appear, after the right branch.
std::vector<SettingRow> settingsTree(Options& o) {
    using N = SettingNotify;
    TreeBuilder t;
    t.branch(trNoop("/Options/opengl/"));
    t.check(trNoop("alpha blending   :"), o.alpha_blending, N::GlState);
    t.check(trNoop("smooth shading   :"), o.smooth_shading, N::GlState);
    t.check(trNoop("backface culling :"), o.backface_culling, N::GlState);

    t.branch(trNoop("/Options/opengl/lighting/"));
    t.check(trNoop("lighting         :"), o.lighting, N::Lighting);
    t.check(trNoop("specular lighting:"), o.specular_lighting, N::Lighting);
    // No row is made for ".../light0/" itself, nor for ".../material/" below; those levels appear
    // only inside the longer paths.
    t.branch(trNoop("/Options/opengl/lighting/light0/ambient component/"));
    // The labels are plain member paths and, unlike the others, are not marked with trNoop.
    t.colour("gl.light0.ambient.r:", "gl.light0.ambient.g:", "gl.light0.ambient.b:",
             o.gl.light0.ambient);
    t.branch(trNoop("/Options/opengl/lighting/light0/diffuse component/"));
    t.colour("gl.light0.diffuse.r:", "gl.light0.diffuse.g:", "gl.light0.diffuse.b:",
             o.gl.light0.diffuse);
    t.branch(trNoop("/Options/opengl/lighting/light0/specular component/"));
    t.colour("gl.light0.specular.r:", "gl.light0.specular.g:", "gl.light0.specular.b:",
             o.gl.light0.specular);
    t.branch(trNoop("/Options/opengl/lighting/material/ambient component/"));
    t.colour("gl.material0.ambient.r:", "gl.material0.ambient.g:", "gl.material0.ambient.b:",
             o.gl.material0.ambient);
    t.branch(trNoop("/Options/opengl/lighting/material/diffuse component/"));
    t.colour("gl.material0.diffuse.r:", "gl.material0.diffuse.g:", "gl.material0.diffuse.b:",
             o.gl.material0.diffuse);
    t.branch(trNoop("/Options/opengl/lighting/material/specular component/"));
    t.colour("gl.material0.specular.r:", "gl.material0.specular.g:", "gl.material0.specular.b:",
             o.gl.material0.specular);

    t.branch(trNoop("/Options/opengl/environment mapping/"));
    // With three choices the limit is 2, and the record's default of 0 is the first, "no
    // environment mapping".
    t.radio(o.environment_mapping,
            {trNoop("no environment mapping"), trNoop("sphere mapping"), trNoop("cube mapping")},
            N::GlState);
    t.branch(trNoop("/Options/opengl/texture/"));
    t.check(trNoop("enable texturing :"), o.enable_texturing, N::GlState);
    t.check(trNoop("enable mipmapping:"), o.enable_mipmapping, N::GlState);
    t.check(trNoop("nice textures    :"), o.nice_textures, N::GlState);

    t.branch(trNoop("/Options/audio/"));
    t.check(trNoop("play sound fx    :"), o.play_sound_fx);
    t.slider(trNoop("sound fx volume  :"), o.sound_fx_volume, 0.0f, 1.0f);
    t.slider(trNoop("music volume     :"), o.music_volume, 0.0f, 1.0f);
    t.check(trNoop("random music play:"), o.random_music_play);
    t.branch(trNoop("/Options/audio/sound fx/"));
    t.check(trNoop("move sound  :"), o.move_sound);
    t.check(trNoop("rotate sound:"), o.rotate_sound);
    t.check(trNoop("drop sound  :"), o.drop_sound);
    t.check(trNoop("score sound :"), o.score_sound);

    t.branch(trNoop("/Options/gameplay/"));
    // Opened straight after its parent, so "/Options/gameplay/" has a row but no leaves of its
    // own.
    t.branch(trNoop("/Options/gameplay/previews/"));
    t.check(trNoop("tiles preview:"), o.tiles_preview);
    t.check(trNoop("ghost tile   :"), o.ghost_tile);
    t.branch(trNoop("/Options/gameplay/helper line/"));
    t.radio(o.helper_line,
            {trNoop("no helper line"), trNoop("one helper line"), trNoop("multi helper lines")});
    t.branch(trNoop("/Options/gameplay/game physics/"));
    t.radio(o.game_physics,
            {trNoop("step (for slow computers)"), trNoop("smooth"), trNoop("gravity+smooth")});
    // No branch was opened since the radio column, so both sliders join it under "game physics".
    t.slider(trNoop("gravity constant :"), o.gravity_constant, 0.1f, 50.0f);
    t.slider(trNoop("motion smoothness:"), o.motion_smoothness, 1.0f, 50.0f);
    t.branch(trNoop("/Options/gameplay/playfield swing/"));
    t.check(trNoop("swing playfield :"), o.swing_playfield);
    t.slider(trNoop("swing smoothness:"), o.swing_smoothness, 0.0f, 50.0f);
    t.slider(trNoop("swing range     :"), o.swing_range, 0.0f, 180.0f);

    t.branch(trNoop("/Options/visual apperance/"));
    t.branch(trNoop("/Options/visual apperance/block style/"));
    // Counted from 0, the record's default of 3 is "beveled box". The number is what options.dat
    // stores, so a choice put in the middle would shift the meaning of saved values after it.
    t.radio(o.block_style,
            {trNoop("wireframe"), trNoop("flat"), trNoop("box"), trNoop("beveled box"),
             trNoop("round"), trNoop("round - tubed"), trNoop("metaballs")});
    t.check(trNoop("textured blocks    :"), o.textured_blocks);
    t.check(trNoop("block texture style:"), o.block_texture_style);
    t.slider(trNoop("bevelation:"), o.bevelation, 0.0f, 0.49f);
    t.intSlider(trNoop("slices (tube/round):"), o.slices, 4.0f, 50.0f);
    // Without this the skybox, saturation and particle rows would land under "block style". The
    // path must repeat the earlier branch letter for letter, spelling included, as nothing checks
    // that it exists.
    t.under(trNoop("/Options/visual apperance/"));
    t.check(trNoop("draw skybox     :"), o.draw_skybox, N::Lighting);
    t.slider(trNoop("color saturation:"), o.color_saturation, 0.0f, 1.0f, N::Palette);
    t.intSlider(trNoop("particles/explos:"), o.particles, 1.0f, 1000.0f);
    return std::move(t).rows();
}

}  // namespace mossbrick

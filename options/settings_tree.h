#pragma once
// The settings the options window shows, in the order its tree is built:
// branches by their full path, leaves by their label (blank-padded so that
// the colons line up in a fixed-width font), each leaf bound to one member
// of an Options record. The toolkit side (ui/options_tree) turns every row
// into a tree node with its widget; the table itself needs no toolkit, so it
// can be checked headless.
#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

namespace mossbrick {

struct Options;

enum class SettingKind { Branch, Check, Slider, IntSlider, Radio };

// What the renderer must take over after the player changed a leaf.
enum class SettingNotify { Nothing, GlState, Lighting, Palette };

// The member a leaf is bound to; branches bind nothing.
using SettingMember = std::variant<std::monostate, bool*, float*, std::int32_t*>;

struct SettingRow {
    SettingKind kind = SettingKind::Branch;
    // A branch: its full path, ending in '/'. A leaf: its label.
    std::string_view text;
    // A leaf: the full path of the branch it is added to.
    std::string_view branch;
    SettingMember member;
    // The range a slider starts with; a radio column's is 0..choices - 1.
    float minimum = 0.0f;
    float maximum = 0.0f;
    std::vector<std::string_view> choices;  // radio buttons, top to bottom
    SettingNotify notify = SettingNotify::Nothing;
    int width = 0;  // sliders and radio columns, in pixels
};

// The rows for `record`, whose members the leaves point into (so the record
// must outlive whatever is built from them).
std::vector<SettingRow> settingsTree(Options& record);

}  // namespace mossbrick

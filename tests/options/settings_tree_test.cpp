// The settings table of the options window: every leaf under a branch made
// before it, the labels padded so their colons line up, each leaf bound to
// its own member of the record it was built for.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>

#include "options/options.h"
#include "options/settings_tree.h"

namespace mossbrick {
namespace {

// Reduces a row's member variant to a plain address, so that rows bound to members of different
// types can be compared alike. An alternative that is not a pointer gives null, meaning the row is
// bound to nothing.
const void* memberAddress(const SettingRow& row) {
    // std::visit needs the same result type for every alternative, hence the spelled-out return
    // type; otherwise each pointer type would deduce its own.
    return std::visit(
        [](auto p) -> const void* {
            if constexpr (std::is_pointer_v<decltype(p)>)
                return p;
            else
                return nullptr;
        },
        row.member);
}

// The branch is part of the search because labels alone are not unique: several radio rows are
// labelled with a single space. The result points into rows, so the vector must outlive it. It is
// null when nothing matches, and the first match wins.
const SettingRow* findLeaf(const std::vector<SettingRow>& rows, std::string_view branch,
                           std::string_view label) {
    for (const SettingRow& row : rows)
        if (row.kind != SettingKind::Branch && row.branch == branch && row.text == label)
            return &row;
    return nullptr;
}

TEST(SettingsTree, EveryLeafGoesUnderABranchMadeBeforeIt) {
    Options record;
    const auto rows = settingsTree(record);
    // Fills up while the rows are walked in list order, so a leaf listed ahead of its branch finds
    // the set without it and fails.
    std::set<std::string_view> made;
    int leaves = 0;
    for (const SettingRow& row : rows) {
        if (row.kind == SettingKind::Branch) {
            EXPECT_TRUE(row.text.starts_with("/Options/") && row.text.ends_with("/")) << row.text;
            made.insert(row.text);
            continue;
        }
        ++leaves;
        EXPECT_TRUE(made.count(row.branch)) << row.text << " before its branch " << row.branch;
    }
    // Pins the size of the table: adding or removing a leaf means changing this number as well.
    EXPECT_EQ(leaves, 52);
    // The last three leaves belong to the visual branch, not to block style.
    ASSERT_GE(rows.size(), 3u);
    // The index is unsigned, so with fewer than three rows the subtraction would wrap round; the
    // assertion above stops the test first.
    for (std::size_t i = rows.size() - 3; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].branch, "/Options/visual apperance/") << rows[i].text;
}

TEST(SettingsTree, LabelsOfABranchLineUpTheirColons) {
    Options record;
    // Collects the distinct label lengths of each branch. Colons end the labels, so they line up
    // exactly when a branch has a single length: two labels of 18 characters leave one entry, 18
    // and 17 leave two.
    std::map<std::string_view, std::set<std::size_t>> lengths;
    for (const SettingRow& row : settingsTree(record)) {
        // Radio rows are skipped because their label is a blank without a colon; their choices
        // carry the text.
        if (row.kind == SettingKind::Branch || row.kind == SettingKind::Radio) continue;
        EXPECT_TRUE(row.text.ends_with(":")) << row.text;
        // The bevel slider has always had a short label of its own.
        if (row.text != "bevelation:") lengths[row.branch].insert(row.text.size());
    }
    for (const auto& [branch, sizes] : lengths)
        EXPECT_EQ(sizes.size(), 1u) << "labels of different widths in " << branch;
}

TEST(SettingsTree, EachLeafBindsItsOwnMemberOfTheRecord) {
    Options record;
    // Viewing the record as bytes lets the test check by address that a member lies inside this
    // very record, and not in a copy or a global.
    const auto* begin = reinterpret_cast<const unsigned char*>(&record);
    std::set<const void*> seen;
    for (const SettingRow& row : settingsTree(record)) {
        if (row.kind == SettingKind::Branch) continue;
        const auto* p = static_cast<const unsigned char*>(memberAddress(row));
        // Null has to be ruled out first, since the range check and the set below would make no
        // sense for it.
        ASSERT_NE(p, nullptr) << row.text;
        EXPECT_TRUE(p >= begin && p < begin + sizeof record) << row.text;
        // insert reports false for an address it already holds, which would mean two controls
        // changing the same value.
        EXPECT_TRUE(seen.insert(p).second) << row.text << " shares its member";
    }
}

// The colour sliders are labelled with the dotted path of their member.
TEST(SettingsTree, ColourSlidersAreTheMembersTheirLabelsName) {
    Options record;
    std::map<std::string, const float*> byPath;
    const std::pair<const char*, Colour4*> colours[] = {
        {"gl.light0.ambient", &record.gl.light0.ambient},
        {"gl.light0.diffuse", &record.gl.light0.diffuse},
        {"gl.light0.specular", &record.gl.light0.specular},
        {"gl.material0.ambient", &record.gl.material0.ambient},
        {"gl.material0.diffuse", &record.gl.material0.diffuse},
        {"gl.material0.specular", &record.gl.material0.specular}};
    for (const auto& [path, colour] : colours) {
        // Builds the expected label for each channel, so "gl.light0.ambient" gives
        // "gl.light0.ambient.r:" and its two siblings. The closing colon belongs to the label.
        byPath[std::string(path) + ".r:"] = &colour->r;
        byPath[std::string(path) + ".g:"] = &colour->g;
        byPath[std::string(path) + ".b:"] = &colour->b;
    }
    int found = 0;
    for (const SettingRow& row : settingsTree(record)) {
        if (!row.text.starts_with("gl.")) continue;
        ++found;
        // Asserted before the lookup because operator[] would quietly add a null entry for an
        // unknown label.
        ASSERT_TRUE(byPath.count(std::string(row.text))) << row.text;
        // std::get throws if the row holds anything but a float pointer, so the type of the member
        // is tested along with its address.
        EXPECT_EQ(std::get<float*>(row.member), byPath[std::string(row.text)]) << row.text;
        EXPECT_EQ(row.width, 300);
        EXPECT_EQ(row.notify, SettingNotify::Lighting);
        EXPECT_EQ(row.minimum, 0.0f);
        EXPECT_EQ(row.maximum, 1.0f);
    }
    // Six colours with three channels each. Without this count the loop would also pass if no
    // label began with the prefix.
    EXPECT_EQ(found, 18);
}

TEST(SettingsTree, KindsRangesAndNotifications) {
    Options o;
    const auto rows = settingsTree(o);
    struct Case {
        const char* branch;
        const char* label;
        SettingKind kind;
        const void* member;
        // For a slider these are the ends of its range, for a radio row the first and last choice
        // index. Check rows leave them at 0 and they are not compared.
        float lo, hi;
        SettingNotify notify;
    };
    using K = SettingKind;
    using N = SettingNotify;
    const Case cases[] = {
        {"/Options/opengl/", "alpha blending   :", K::Check, &o.alpha_blending, 0, 0, N::GlState},
        {"/Options/opengl/lighting/", "specular lighting:", K::Check, &o.specular_lighting, 0, 0,
         N::Lighting},
        {"/Options/opengl/environment mapping/", " ", K::Radio, &o.environment_mapping, 0, 2,
         N::GlState},
        {"/Options/opengl/texture/", "nice textures    :", K::Check, &o.nice_textures, 0, 0,
         N::GlState},
        {"/Options/audio/", "music volume     :", K::Slider, &o.music_volume, 0, 1, N::Nothing},
        {"/Options/audio/sound fx/", "drop sound  :", K::Check, &o.drop_sound, 0, 0, N::Nothing},
        {"/Options/gameplay/helper line/", " ", K::Radio, &o.helper_line, 0, 2, N::Nothing},
        {"/Options/gameplay/game physics/", " ", K::Radio, &o.game_physics, 0, 2, N::Nothing},
        {"/Options/gameplay/game physics/", "gravity constant :", K::Slider, &o.gravity_constant,
         0.1f, 50, N::Nothing},
        {"/Options/gameplay/playfield swing/", "swing range     :", K::Slider, &o.swing_range, 0,
         180, N::Nothing},
        {"/Options/visual apperance/block style/", " ", K::Radio, &o.block_style, 0, 6, N::Nothing},
        {"/Options/visual apperance/block style/", "slices (tube/round):", K::IntSlider, &o.slices,
         4, 50, N::Nothing},
        {"/Options/visual apperance/", "draw skybox     :", K::Check, &o.draw_skybox, 0, 0,
         N::Lighting},
        {"/Options/visual apperance/", "color saturation:", K::Slider, &o.color_saturation, 0, 1,
         N::Palette},
        {"/Options/visual apperance/", "particles/explos:", K::IntSlider, &o.particles, 1, 1000,
         N::Nothing},
    };
    for (const Case& c : cases) {
        // The failures below do not say which row they are about, so the trace adds its branch and
        // label.
        SCOPED_TRACE(std::string(c.branch) + c.label);
        const SettingRow* row = findLeaf(rows, c.branch, c.label);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->kind, c.kind);
        EXPECT_EQ(memberAddress(*row), c.member);
        EXPECT_EQ(row->notify, c.notify);
        if (c.kind != K::Check) {
            EXPECT_EQ(row->minimum, c.lo);
            EXPECT_EQ(row->maximum, c.hi);
        }
        if (c.kind == K::Radio) {
            // The upper bound is inclusive: 0 to 6 needs seven choices, 0 to 2 needs three.
            EXPECT_EQ(row->choices.size(), static_cast<std::size_t>(c.hi) + 1);
        }
    }
    const SettingRow* styles = findLeaf(rows, "/Options/visual apperance/block style/", " ");
    ASSERT_NE(styles, nullptr);
    // The last name must sit at the highest index, so a style added behind it has to change this
    // line and the bound 6 above.
    EXPECT_EQ(styles->choices.back(), "metaballs");
}

}  // namespace
}  // namespace mossbrick

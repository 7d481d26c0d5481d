// The options window: the settings tree as the game builds it, its notify
// functions reaching the renderer, and the speed presets shown in the tree.
#include <gtest/gtest.h>

#include "common/log.h"
#include "options/options.h"
#include "ui/option_widgets.h"
#include "ui/options_window.h"

#include "tests/ui/menus_fixture.h"  // after GoogleTest: it brings X11's macros

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Float_Input.H>
#include <FL/fl_draw.H>

namespace mossbrick {
namespace {

using namespace mossbrick::testing;

// These paths are looked up among the labels of the tree's branches, so they must match those
// labels letter for letter, spelling included.
constexpr const char* kOpengl = "/Options/opengl/";
constexpr const char* kBlockStyle = "/Options/visual apperance/block style/";
constexpr const char* kVisual = "/Options/visual apperance/";

TEST(OptionsTree, LeavesShowTheirLabelInAFixedWidthFontBesideTheirWidget) {
    MenusFixture menus;
    showAndDraw(*menus.mw->optionsWindow);
    EXPECT_STREQ(menus.tree().root()->label(), "root");
    // leaf() compares the whole label, so the padding spaces and the colon belong to the name.
    Fl_Tree_Item& blending = menus.leaf(kOpengl, "alpha blending   :");
    auto* row = static_cast<Fl_Group*>(blending.widget());
    auto* label = static_cast<Fl_Box*>(row->child(0));
    EXPECT_STREQ(label->label(), "alpha blending   :");
    EXPECT_EQ(label->labelfont(), kTreeLabelFont);
    EXPECT_EQ(label->labelsize(), 14);
    EXPECT_GE(row->child(1)->x(), label->x() + label->w()) << "the check box sits beside it";
    // Padded labels of one branch are equally wide, so their widgets align.
    auto& culling = menus.bound<OptionCheck>(kOpengl, "backface culling :");
    EXPECT_EQ(culling.x(), row->child(1)->x());

    // A radio column's leaf is as tall as the column: the next leaf starts
    // below its last button.
    Fl_Tree_Item& styles = menus.leaf(kBlockStyle, " ");
    // The tree places its items and their widgets while it draws. After scrolling, a redraw has to
    // come before any position is read, or the old layout would be measured.
    menus.tree().show_item_top(&styles);
    redrawNow(*menus.mw->optionsWindow);
    auto& column = menus.bound<OptionRadio>(kBlockStyle, " ");
    Fl_Tree_Item& textured = menus.leaf(kBlockStyle, "textured blocks    :");
    EXPECT_EQ(styles.h(), column.h());
    EXPECT_GE(textured.y(), column.button(6)->y() + column.button(6)->h());
}

// The right edge of the part of the tree that shows items: inside its box
// and left of its vertical scroll bar, which the open tree always has.
int visibleRightEdge(const Fl_Tree& tree) {
    // box_dw covers the border on both sides and box_dx the left one alone, so adding box_dx back
    // leaves only the right border taken off. With x 10, w 400, box_dw 4 and box_dx 2, the inside
    // of the box ends at 10 + 400 - 4 + 2 = 408.
    return tree.x() + tree.w() - Fl::box_dw(tree.box()) + Fl::box_dx(tree.box()) -
           tree.scrollbar_size();
}

TEST(OptionsTree, EverySliderRowWithItsRangeFieldsFitsInsideTheTreeAtTheDesignedWidth) {
    MenusFixture menus;
    Fl_Tree& tree = menus.tree();
    // Everything is opened before the first drawing, because rows in a closed branch are not laid
    // out and could not be measured.
    for (Fl_Tree_Item* item = tree.first(); item; item = tree.next(item)) item->open();
    showAndDraw(*menus.mw->optionsWindow);
    ASSERT_EQ(menus.mw->optionsWindow->w(), kOptionsWindowWidth);
    const int right = visibleRightEdge(tree);
    int sliders = 0;
    for (Fl_Tree_Item* item = tree.first(); item; item = tree.next(item)) {
        auto* row = static_cast<Fl_Group*>(item->widget());
        // Items without a widget, and rows whose second child is a check box or a radio column,
        // give null here and are passed over.
        auto* slider =
            row && row->children() > 1 ? dynamic_cast<RangeSlider*>(row->child(1)) : nullptr;
        if (!slider) continue;
        ++sliders;
        // Each row is scrolled into view and drawn before it is measured, since rows outside the
        // visible part keep positions from an earlier drawing.
        tree.show_item_top(item);
        redrawNow(*menus.mw->optionsWindow);
        ASSERT_TRUE(slider->visible_r()) << item->label();
        const Fl_Widget* parts[] = {row->child(0), slider->valueField(), slider->slider(),
                                    slider->minimumField(), slider->maximumField()};
        for (const Fl_Widget* part : parts) {
            EXPECT_GE(part->x(), row->x()) << item->label();
            EXPECT_LE(part->x() + part->w(), right) << item->label() << " part " << part;
            EXPECT_LE(part->y() + part->h(), item->y() + item->h()) << item->label();
        }
        // The range fields hold the table's ends as typed, e.g. "1000".
        for (const Fl_Float_Input* field : {slider->minimumField(), slider->maximumField()}) {
            // fl_width measures in the font set last, so the field's own font has to be set first.
            // The border counts twice, once for each side: a text of 30 pixels with a border of 2
            // needs a field at least 34 wide.
            fl_font(field->textfont(), field->textsize());
            EXPECT_LE(fl_width(field->value()) + 2 * Fl::box_dx(field->box()), field->w())
                << item->label() << " " << field->value();
        }
    }
    // Without this count the loop would also pass if it found no sliders at all. It has to change
    // along with the number of sliders in the tree.
    EXPECT_EQ(sliders, 28) << "every slider of the table is in the tree";
    // Narrowed only where the room ends, and never below a usable slider.
    EXPECT_EQ(menus.bound<OptionSlider>("/Options/audio/", "sound fx volume  :").w(), 222);
    // The deeper a branch lies, the further its rows are indented and the less width they have
    // left, so this one shows how far a slider shrinks.
    auto& deepest = menus.bound<OptionSlider>(
        "/Options/opengl/lighting/material/specular component/", "gl.material0.specular.b:");
    EXPECT_GE(deepest.slider()->w(), 100);
    // A wider window gives it back its designed width.
    const int narrowed = deepest.w();
    // `deepest` refers to the live widget, whose width changes with the window, which is why the
    // old width was copied first. The branch is scrolled into view so that the redraw lays out its
    // rows again.
    tree.show_item_top(tree.find_item("/Options/opengl/lighting/material/specular component"));
    menus.mw->optionsWindow->size(kOptionsWindowWidth + 200, menus.mw->optionsWindow->h());
    redrawNow(*menus.mw->optionsWindow);
    EXPECT_LT(narrowed, 322);
    EXPECT_EQ(deepest.w(), 322);
}

TEST(OptionsTree, TickingAlphaBlendingStoresItAtOnceAndReappliesTheGlState) {
    MenusFixture menus;
    // Set after the fixture has saved the options, so the change is undone at the end, and before
    // reveal() draws the check box, so the first click turns it off.
    options.alpha_blending = true;
    auto& check = menus.reveal<OptionCheck>(kOpengl, "alpha blending   :");
    LogCapture log;
    clickBox(check);
    EXPECT_FALSE(options.alpha_blending);
    EXPECT_EQ(menus.renderer.calls, std::vector<std::string>{"gl"});
    EXPECT_NE(log.console().find("\nglchange"), std::string::npos);

    // Before the game view exists the member changes, and nothing is logged.
    menus.renderer.viewExists = false;
    // The first click logged "glchange" too; without clearing, the last check would find that old
    // entry.
    log.clear();
    clickBox(check);
    EXPECT_TRUE(options.alpha_blending);
    EXPECT_EQ(log.console().find("glchange"), std::string::npos);
}

// The two options take different ways to the renderer: the skybox tick asks for the lighting to be
// reapplied, not for a skybox reload, and the saturation rebuilds the palette. The recorder uses
// std::to_string, hence "palette 0.500000" with six decimals.
TEST(OptionsTree, SkyboxAndSaturationReachLightingAndPalette) {
    MenusFixture menus;
    options.draw_skybox = true;
    clickBox(menus.reveal<OptionCheck>(kVisual, "draw skybox     :"));
    EXPECT_FALSE(options.draw_skybox);
    // bound() is enough here, because reveal() has already scrolled this branch into view.
    auto& saturation = menus.bound<OptionSlider>(kVisual, "color saturation:");
    typeInto(*saturation.valueField(), "0.5");
    EXPECT_FLOAT_EQ(options.color_saturation, 0.5f);
    EXPECT_EQ(menus.renderer.calls, (std::vector<std::string>{"lighting", "palette 0.500000"}));
}

TEST(OptionsTree, ChoosingMetaballsStoresSix) {
    MenusFixture menus;
    options.block_style = 3;
    auto& column = menus.reveal<OptionRadio>(kBlockStyle, " ");
    EXPECT_EQ(column.selectedIndex(), 3);
    clickBox(*column.button(6));
    EXPECT_EQ(options.block_style, 6);
}

TEST(OptionsTree, ParticlesSliderStoresWholeParticles) {
    MenusFixture menus;
    auto& particles = menus.reveal<OptionIntSlider>(kVisual, "particles/explos:");
    // The fraction is cut off, not rounded: 19.7 is stored as 19, where rounding would give 20.
    particles.slider()->value(19.7);  // a drag to a position worth 19.7
    particles.slider()->do_callback();
    EXPECT_EQ(options.particles, 19);
}

TEST(OptionsWindow, FastPresetShowsCubeMappingAndThirtyParticlesAtTheNextRedraw) {
    MenusFixture menus;
    // Both start values differ from the preset's 2 and 30, so the checks below cannot pass on
    // leftovers.
    options.environment_mapping = 0;
    options.particles = 20;
    auto& particles = menus.reveal<OptionIntSlider>(kVisual, "particles/explos:");
    auto& mapping = menus.bound<OptionRadio>("/Options/opengl/environment mapping/", " ");
    menus.tree().show_item_top(&menus.leaf("/Options/opengl/environment mapping/", " "));
    redrawNow(*menus.mw->optionsWindow);
    EXPECT_EQ(mapping.selectedIndex(), 0);

    clickOn(*menus.mw->presets[3]);
    EXPECT_EQ(options.init_mode, 3);
    // The preset changes the options, and the widgets take the new values over only when they are
    // drawn. The particles row is therefore scrolled back into view further down before its value
    // is read.
    redrawNow(*menus.mw->optionsWindow);
    EXPECT_EQ(mapping.selectedIndex(), 2);
    EXPECT_EQ(options.environment_mapping, 2);
    menus.tree().show_item_top(&menus.leaf(kVisual, "particles/explos:"));
    redrawNow(*menus.mw->optionsWindow);
    EXPECT_EQ(particles.value(), 30.0f);
}

TEST(OptionsWindow, PresetsRedoTheOpenGlStateAndTheSkyboxTheyChange) {
    struct Case {
        int mode;
        std::vector<std::string> renderer;
    };
    // The renderer calls each preset has to cause, in order. Preset 3 expects the skybox alone, so
    // an extra "gl" fails the test just as a missing call does.
    const Case cases[] = {{0, {"gl"}}, {1, {"gl"}}, {2, {"gl", "skybox"}}, {3, {"skybox"}}};
    for (const Case& c : cases) {
        // A fresh fixture for each case gives an empty recorder, and since the old one restores
        // the options, each preset starts from the same settings and not from those of the preset
        // before.
        MenusFixture menus;
        clickOn(*menus.mw->presets[c.mode]);
        EXPECT_EQ(options.init_mode, c.mode);
        EXPECT_EQ(menus.renderer.calls, c.renderer) << "preset " << c.mode;
    }
}

TEST(OptionsWindow, OkHidesItAndBringsBackTheGameWindow) {
    MenusFixture menus;
    showAndDraw(*menus.mw->optionsWindow);
    clickOn(*menus.mw->optionsOk);
    EXPECT_FALSE(menus.mw->optionsWindow->shown());
    EXPECT_EQ(menus.actions.calls, std::vector<std::string>{"game window"});
}

}  // namespace
}  // namespace mossbrick

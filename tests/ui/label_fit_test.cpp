// Every label of the windows fits its widget in the language the test runs
// in (LANGUAGE, set by CTest for each catalogue; English without it), at
// the windows' designed geometry: button labels inside their buttons (all
// their lines, beside what a picture on the button takes), radio and check
// labels inside the frame that holds them, group captions inside their
// groups. The catalogues and pictures come from the game as built.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "archive/resource_archive.h"
#include "common/translation.h"

#include <libintl.h>

#include "highscore_ui/highscore_dialog.h"
#include "tests/ui/menus_fixture.h"
#include "ui/game_window.h"
#include "ui/loading_bars.h"
#include "ui/speed_dialog.h"

#include <FL/Fl.H>  // after GoogleTest: it brings X11's macros
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Tabs.H>
#include <FL/fl_draw.H>

namespace mossbrick {
namespace {

std::string language() {
    const char* value = std::getenv("LANGUAGE");
    return value ? value : "";
}

class LabelFit : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        fl_open_display();
        startTranslations(MOSSBRICK_BUILT_PROGRAM);
    }
};

struct Measured {
    std::string label;
    int width, height;
    int room, heightRoom;
};

// The labels of `widget` and everything in it, in the toolkit's order, with
// the room each one has.
void measure(Fl_Widget& widget, std::vector<Measured>& labels) {
    if (widget.label() && *widget.label() && widget.labeltype() != FL_NO_LABEL) {
        int room = widget.w();
        int heightRoom = 1 << 20;  // only a button's lines are held in
        const Fl_Group* parent = widget.parent();
        if (dynamic_cast<Fl_Check_Button*>(&widget) && parent) {
            // A radio's label may run on to the edge of the frame around it.
            room = parent->x() + parent->w() - widget.x() - widget.labelsize() - 6;
        } else if (dynamic_cast<Fl_Light_Button*>(&widget)) {
            room = widget.w() - widget.labelsize() - 8;  // the light before the label
        } else if (dynamic_cast<Fl_Button*>(&widget)) {
            room = widget.w() - 2 * Fl::box_dx(widget.box());
        }
        if (dynamic_cast<Fl_Button*>(&widget)) {
            // A picture stands above the label, in the same box.
            const Fl_Image* picture = widget.image();
            heightRoom = widget.h() - 2 * Fl::box_dy(widget.box()) - (picture ? picture->h() : 0);
        } else if (parent && dynamic_cast<const Fl_Tabs*>(parent)) {
            room = 1 << 20;  // a tab is as wide as its caption
        }
        int width = 0, height = 0;
        fl_font(widget.labelfont(), widget.labelsize());
        fl_measure(widget.label(), width, height, 0);
        labels.push_back({widget.label(), width, height, room, heightRoom});
    }
    if (auto* group = widget.as_group())
        for (int i = 0; i < group->children(); ++i) measure(*group->child(i), labels);
}

// Builds the windows once in English and once in the run's language, and
// names every translated label that does not fit: it must fit its room, or
// be no wider (and have no more lines) than the English label where the
// design itself runs over.
template <class Build>
void expectLabelsFit(Build&& build) {
    std::vector<Measured> english, shown;
    bindtextdomain(kTextDomain, "/nonexistent");  // no catalogue: English
    build(english);
    bindtextdomain(kTextDomain, catalogueFolder(MOSSBRICK_BUILT_PROGRAM).c_str());
    build(shown);
    ASSERT_EQ(english.size(), shown.size());
    std::string overflows;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const int allowed = std::max(shown[i].room, english[i].width);
        const int allowedHeight = std::max(shown[i].heightRoom, english[i].height);
        if (shown[i].width > allowed || shown[i].height > allowedHeight)
            overflows += "\n  \"" + shown[i].label + "\" (" + english[i].label +
                         "): " + std::to_string(shown[i].width) + "x" +
                         std::to_string(shown[i].height) + " px in " + std::to_string(allowed) +
                         "x" + std::to_string(allowedHeight);
    }
    EXPECT_TRUE(overflows.empty()) << overflows;
}

TEST_F(LabelFit, TheRunsLanguageHasItsCatalogue) {
    // Without the catalogue every check below would measure English.
    EXPECT_EQ(catalogueLanguage(), language());
}

// The German catalogue reaches the windows: a few of their texts as a
// German player reads them.
TEST_F(LabelFit, TheGermanWindowsSpeakGerman) {
    if (language() != "de") GTEST_SKIP() << "a run in German checks this";
    testing::MenusFixture menus;
    EXPECT_STREQ(menus.mw->newGameTabs->label(), "Neues Spiel");
    EXPECT_STREQ(menus.mw->highscoresGroup->label(), "Bestenliste");
    EXPECT_STREQ(menus.mw->optionsWindow->label(), "Optionen:");
    EXPECT_STREQ(buildSpeedWindow(nullptr).window->label(), "Tempo wählen:");
    HighscoreDialog dialog(PlayerIdentity{});
    EXPECT_STREQ(dialog.label(), "Gib deinen Namen ein, um den Rekord zu speichern!");
    EXPECT_STREQ(dialog.cancelButton->label(), "Zurück");
}

// One English word, two French ones: the tile set and the playfield's size
// each have their own "medium".
TEST_F(LabelFit, TheFrenchCustomTabAgreesInGender) {
    if (language() != "fr") GTEST_SKIP() << "a run in French checks this";
    testing::MenusFixture menus;
    EXPECT_STREQ(menus.mw->tileMedium->label(), "moyennes");
    EXPECT_STREQ(menus.mw->heightMedium->label(), "moyenne");
    EXPECT_STREQ(menus.mw->presets[2]->label(), "moyen");
}

TEST_F(LabelFit, MainAndOptionsWindows) {
    expectLabelsFit([](std::vector<Measured>& labels) {
        testing::MenusFixture menus;
        measure(*menus.mw->window, labels);
        measure(*menus.mw->optionsWindow, labels);
    });
}

// With its pictures, as a first start shows it: below them a button has
// room for one line only.
TEST_F(LabelFit, SpeedDialog) {
    const ResourceArchive archive("", MOSSBRICK_BUILT_PROGRAM);
    expectLabelsFit([&](std::vector<Measured>& labels) {
        SpeedWindow dialog = buildSpeedWindow(&archive);
        for (const auto& picture : dialog.pictures) ASSERT_NE(picture, nullptr);
        measure(*dialog.window, labels);
    });
}

TEST_F(LabelFit, HighscoreDialog) {
    expectLabelsFit([](std::vector<Measured>& labels) {
        HighscoreDialog dialog(PlayerIdentity{});
        measure(dialog, labels);
    });
}

TEST_F(LabelFit, GameWindowMenuAndStrip) {
    expectLabelsFit([](std::vector<Measured>& labels) {
        LoadingBars bars;
        GameWindow* gw = buildGameWindow(
            bars, [](int x, int y, int w, int h) { return new Fl_Window(x, y, w, h); }, [] {});
        measure(*gw->window, labels);
        destroyGameWindow(gw);
    });
}

}  // namespace
}  // namespace mossbrick

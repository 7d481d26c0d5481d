// The main window and the options window built as the game builds them,
// with recorders in place of the game and the renderer.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "common/metaball_params.h"
#include "options/options.h"
#include "ui/main_window.h"
#include "ui/options_tree.h"
#include "ui/settings_renderer.h"

#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Tree.H>

#include "tests/ui/fltk_events.h"

namespace mossbrick::testing {

class RecordingActions : public MainWindowActions {
  public:
    void startGame(bool demo) override { calls.push_back(demo ? "demo" : "game"); }
    void writeLastGamePage(int rowLimit) override {
        calls.push_back("last page " + std::to_string(rowLimit));
    }
    void writeFullPage(int rowLimit) override {
        calls.push_back("full page " + std::to_string(rowLimit));
    }
    MetaballParams* metaballParams() override { return withView ? &metaballs : nullptr; }
    void showGameWindowCentred() override { calls.push_back("game window"); }
    void mainWindowClosed() override { calls.push_back("closed"); }
    void watchReplayLink(const std::string& link) override { calls.push_back("watch " + link); }
    std::vector<std::string> calls;
    MetaballParams metaballs;
    bool withView = true;
};

class RecordingRenderer : public SettingsRenderer {
  public:
    bool reapplyGlState() override {
        calls.push_back("gl");
        return viewExists;
    }
    void reapplyLighting() override { calls.push_back("lighting"); }
    void rebuildPalette(float s) override { calls.push_back("palette " + std::to_string(s)); }
    void reloadSkybox() override { calls.push_back("skybox"); }
    bool viewExists = true;
    std::vector<std::string> calls;
};

// Builds both windows over the global options record (restored afterwards)
// and fills the settings tree.
class MenusFixture {
  public:
    explicit MenusFixture(bool fillTree = true) : saved_(options) {
        setSettingsRenderer(&renderer);
        mw = buildMainWindow(actions);
        if (fillTree) setupOptionsTree(*mw->optionsTree);
    }
    ~MenusFixture() {
        destroyMainWindow(mw);
        setSettingsRenderer(nullptr);
        options = saved_;
    }
    MenusFixture(const MenusFixture&) = delete;
    MenusFixture& operator=(const MenusFixture&) = delete;

    Fl_Tree& tree() { return *mw->optionsTree; }

    Fl_Tree_Item& leaf(const char* branch, const char* label) {
        Fl_Tree_Item* parent = tree().find_item(branch);
        if (parent)
            for (int i = 0; i < parent->children(); ++i)
                if (std::strcmp(parent->child(i)->label(), label) == 0) return *parent->child(i);
        throw std::runtime_error(std::string("no leaf ") + branch + label);
    }
    // The bound widget of a leaf (the row holds its label, then the widget).
    template <class W>
    W& bound(const char* branch, const char* label) {
        auto* row = static_cast<Fl_Group*>(leaf(branch, label).widget());
        return *dynamic_cast<W*>(row->child(1));
    }
    // Opens the options window scrolled to the leaf, so it can be clicked.
    template <class W>
    W& reveal(const char* branch, const char* label) {
        showAndDraw(*mw->optionsWindow);
        tree().show_item_top(&leaf(branch, label));
        redrawNow(*mw->optionsWindow);
        return bound<W>(branch, label);
    }

    RecordingActions actions;
    RecordingRenderer renderer;
    MainWindow* mw = nullptr;

  private:
    Options saved_;
};

}  // namespace mossbrick::testing

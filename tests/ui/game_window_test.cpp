// The game window built as the program builds it, with a plain window in
// place of the game view.
#include <gtest/gtest.h>

#include "ui/game_window.h"
#include "ui/loading_bars.h"

#include <FL/Fl_Double_Window.H>  // after GoogleTest: it brings X11's macros
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>

namespace mossbrick {
namespace {

TEST(GameWindowMenu, ResetCameraReachesTheViewAndHasTheHomeKey) {
    LoadingBars bars;
    GameWindow* gw = buildGameWindow(
        bars, [](int x, int y, int w, int h) { return new Fl_Window(x, y, w, h); }, [] {});
    int resets = 0;
    gw->resetCamera = [&] { ++resets; };

    const Fl_Menu_Item* item = gw->menu->find_item("Options/reset camera");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->shortcut(), FL_Home);
    const_cast<Fl_Menu_Item*>(item)->do_callback(gw->menu, item->user_data());
    EXPECT_EQ(resets, 1);

    gw->resetCamera = nullptr;  // a window without a view yet: nothing happens
    const_cast<Fl_Menu_Item*>(item)->do_callback(gw->menu, item->user_data());
    destroyGameWindow(gw);
}

}  // namespace
}  // namespace mossbrick

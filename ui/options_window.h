#pragma once
// The options window: the settings tree with "OK" and the four speed
// presets below it. Its user data is the MainWindow record, like the main
// window's.
namespace mossbrick {

struct MainWindow;

inline constexpr int kOptionsWindowWidth = 400;
inline constexpr int kOptionsWindowHeight = 554;

// Builds the window (hidden) with an empty tree into mainWindow.optionsWindow
// and mainWindow.optionsTree.
void buildOptionsWindow(MainWindow& mainWindow);

// A speed preset applied from the options window: the preset on the options
// record, then what the renderer must redo for it (the OpenGL state for
// "snail", "slow" and "medium", the skybox for "medium" and "fast"), and the
// tree redrawn so that it shows the new values.
void applyPresetFromOptionsWindow(MainWindow& mainWindow, int mode);

}  // namespace mossbrick

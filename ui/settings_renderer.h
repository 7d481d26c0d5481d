#pragma once
// What the options window asks of the renderer after a setting changed:
// the settings tree's notify functions and the speed presets. The program
// installs one implementation at start-up; each operation does nothing
// while there is no game view to apply it to.
namespace mossbrick {

class SettingsRenderer {
  public:
    virtual ~SettingsRenderer() = default;
    // Pops the saved OpenGL attributes, saves all of them again and
    // re-applies the OpenGL state from the options. False when there is no
    // game view, so nothing was applied.
    virtual bool reapplyGlState() = 0;
    // Re-applies light 0 and the material from the options.
    virtual void reapplyLighting() = 0;
    // Rebuilds the block colour palette with this weak-channel value.
    virtual void rebuildPalette(float saturation) = 0;
    // Reloads the skybox (the presets change the cube mapping).
    virtual void reloadSkybox() = 0;
};

// The renderer the notify functions reach; null (the default) reaches none.
void setSettingsRenderer(SettingsRenderer* renderer);
SettingsRenderer* settingsRenderer();

// The notify functions of the settings tree.
// glChange: re-applies the OpenGL state and logs "\nglchange".
void glChange();
// lightingChange: re-applies light 0 and the material.
void lightingChange();
// paletteChange: rebuilds the palette from the colour saturation option.
void paletteChange();

}  // namespace mossbrick

/*
 * Forwards setting changes to the one installed renderer, and does nothing while none is
 * installed.
 */
#include "ui/settings_renderer.h"

#include "common/log.h"
#include "options/options.h"

namespace mossbrick {
namespace {

// Not owned: replacing it deletes nothing, so it must be cleared before the renderer is destroyed.
SettingsRenderer* installed = nullptr;

}  // namespace

void setSettingsRenderer(SettingsRenderer* renderer) {
    installed = renderer;
}

SettingsRenderer* settingsRenderer() {
    return installed;
}

void glChange() {
    if (installed && installed->reapplyGlState()) logConsole("\nglchange");
}

void lightingChange() {
    if (installed) installed->reapplyLighting();
}

void paletteChange() {
    if (installed) installed->rebuildPalette(options.color_saturation);
}

}  // namespace mossbrick

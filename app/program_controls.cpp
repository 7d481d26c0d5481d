/*
 * Passes settings and pad capture requests on to the program's shared settings and the current
 * game view. With no view, a capture request is dropped, while a changed look still selects its
 * palette for later drawing.
 */
#include "app/program_controls.h"

#include "app/game_view.h"
#include "app/shell.h"
#include "render/geometry/palette.h"

namespace mossbrick {

PlayerSettings& ProgramControls::playerSettings() {
    return mossbrick::playerSettings;
}

bool ProgramControls::savePlayerSettings() {
    return mossbrick::savePlayerSettings(mossbrick::playerSettings, playerSettingsDocument);
}

void ProgramControls::capturePadButton(std::function<void(const std::string&)> take) {
    if (view_) view_->padCapture = std::move(take);
}

void ProgramControls::cancelPadCapture() {
    if (view_) view_->padCapture = nullptr;
}

void ProgramControls::lookChanged() {
    choosePalette(mossbrick::playerSettings.palette);
    if (view_) view_->redraw();
}

}  // namespace mossbrick

/*
 * Passes the requests on to the global settings and the view's input; the mossbrick:: qualifier
 * reaches globals that the members of the same name would hide.
 */
#include "app/controls_host_impl.h"

#include "app/game_view.h"
#include "app/startup.h"
#include "render/geometry/palette.h"

namespace mossbrick {

PlayerSettings& ControlsHostImpl::playerSettings() {
    return mossbrick::playerSettings;
}

bool ControlsHostImpl::savePlayerSettings() {
    return mossbrick::savePlayerSettings(mossbrick::playerSettings, playerSettingsDocument);
}

void ControlsHostImpl::capturePadButton(std::function<void(const std::string&)> take) {
    if (view_) view_->input().capturePadButton(std::move(take));
}

void ControlsHostImpl::cancelPadCapture() {
    if (view_) view_->input().capturePadButton(nullptr);
}

void ControlsHostImpl::lookChanged() {
    // Chosen before the redraw, and even when there is no view.
    choosePalette(mossbrick::playerSettings.palette);
    if (view_) view_->redraw();
}

}  // namespace mossbrick

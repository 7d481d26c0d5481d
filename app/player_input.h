// The player's controls as the game knows them: keys and gamepad buttons
// mapped to the game's key codes through the player's bindings, which held
// pad buttons repeat, and the one-time capture of the next pad button for
// the options window. No toolkit and no SDL here: the game view hands in
// the keys and the button names.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "options/player_settings.h"

namespace mossbrick {

class PlayerInput {
  public:
    // The player's key and pad bindings (settings.ini), which must outlive
    // their use; null: the default keys and buttons.
    void setBindings(const Bindings* bindings) { bindings_ = bindings; }

    // The key code the game knows for a pressed key: that of the action the
    // key is bound to, Escape as it is, 0 for any other key (so an arrow key
    // whose action was bound elsewhere no longer moves the tile).
    int gameKeyForKey(int key) const;
    // The key code of the action a pad button (by SDL's name) is bound to;
    // 0 when it is bound to none.
    int gameKeyForPadButton(std::string_view button) const;
    // Whether a held button repeats: the bound left, right and down do.
    bool padButtonRepeats(std::string_view button) const;

    // The next pad button pressed goes to `take` (by its name) instead of
    // the game, once; null cancels a waiting capture.
    void capturePadButton(std::function<void(const std::string&)> take) {
        capture_ = std::move(take);
    }
    bool capturingPadButton() const { return static_cast<bool>(capture_); }
    // Hands `button` to a waiting capture; true when one took it.
    bool offerToCapture(std::string_view button);

  private:
    const Bindings& bindings() const;

    const Bindings* bindings_ = nullptr;
    std::function<void(const std::string&)> capture_;
};

}  // namespace mossbrick

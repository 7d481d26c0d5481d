/*
 * Translates keys and pad button names into the game's key codes by way of an action looked up in
 * the bindings. A waiting capture is offered a button separately, and the caller learns from the
 * result whether it was taken.
 */
#include "app/player_input.h"

#include "game/key_codes.h"

namespace mossbrick {
namespace {

// The codes the game's key handler knows for each action, in the order of
// GameAction.
constexpr int kActionKeys[kGameActionCount] = {keys::kLeft, keys::kRight, keys::kUp,
                                               keys::kDown, keys::kSpace, 'p'};

int keyOf(GameAction action) {
    return kActionKeys[static_cast<int>(action)];
}

bool repeatingAction(GameAction action) {
    return action == GameAction::kLeft || action == GameAction::kRight ||
           action == GameAction::kDown;
}

}  // namespace

const Bindings& PlayerInput::bindings() const {
    static const Bindings defaults = defaultBindings();
    return bindings_ ? *bindings_ : defaults;
}

int PlayerInput::gameKeyForKey(int key) const {
    // Escape skips the bindings, so no binding can change it.
    if (key == keys::kEscape) return key;
    // Letters are looked up in lower case: 'A' (65) becomes 65 - 65 + 97 = 97, 'a'.
    const int lower = key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key;
    GameAction action;
    if (!bindings().actionForKey(lower, action)) return 0;
    return keyOf(action);
}

int PlayerInput::gameKeyForPadButton(std::string_view button) const {
    GameAction action;
    if (!bindings().actionForPadButton(button, action)) return 0;
    return keyOf(action);
}

bool PlayerInput::padButtonRepeats(std::string_view button) const {
    GameAction action;
    return bindings().actionForPadButton(button, action) && repeatingAction(action);
}

bool PlayerInput::offerToCapture(std::string_view button) {
    if (!capture_) return false;
    // Emptied before the call, so `take` can set up a new capture without it being wiped
    // afterwards.
    const auto take = std::move(capture_);
    capture_ = nullptr;
    take(std::string(button));
    return true;
}

}  // namespace mossbrick

/*
 * Fills the options tree's controls branch with a message line, two binding buttons per game
 * action, the symbols check box and the palette choice. A click on a binding button makes it wait;
 * a key then comes in through its own handle(), a pad button through a callback left with the
 * host. An accepted change goes into the host's PlayerSettings first, then saveAndTell writes the
 * file and reports on the shared message line. That line has to be built before the other rows,
 * which keep a reference to it.
 */
#include "ui/controls_branch.h"

#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Tree.H>

#include "common/translation.h"
#include "ui/option_widgets.h"
#include "ui/options_tree.h"

namespace mossbrick {
namespace {

constexpr int kButtonWidth = 110;
constexpr int kMessageWidth = 360;
constexpr Fl_Color kRefusalColour = FL_DARK_RED;

// The line that says what became of the last change: a refusal in red, a
// saved change in black.
void tell(Fl_Box& message, const std::string& text, bool refused) {
    message.copy_label(text.c_str());
    message.labelcolor(refused ? kRefusalColour : FL_BLACK);
    message.redraw();
}

void saveAndTell(ControlsHost& host, Fl_Box& message, const std::string& change) {
    // The change is already in the settings when this runs; a failed save takes nothing back, so
    // it stays in force in memory and only the message turns red.
    if (host.savePlayerSettings())
        tell(message, trFill("%1 (saved in settings.ini)", {change}), false);
    else
        tell(message, trFill("%1, but settings.ini could not be written", {change}), true);
}

// A button showing an action's key or pad button. Clicked, it waits for the
// next key (or pad button) and binds the action to it; a click elsewhere,
// or a second click, gives up waiting.
class BindingButton : public Fl_Button {
  public:
    BindingButton(int x, int y, GameAction action, bool pad, ControlsHost& host, Fl_Box& message)
        : Fl_Button(x, y, kButtonWidth, RadioColumn::kButtonHeight),
          action_(action),
          pad_(pad),
          host_(host),
          message_(message) {
        labelsize(12);
        callback(onClick);
        showBinding();
    }
    ~BindingButton() override {
        // The pending capture holds `this` in its lambda, so it has to be withdrawn before the
        // button goes.
        if (waiting_ && pad_) host_.cancelPadCapture();
    }

    bool waiting() const { return waiting_; }

    int handle(int event) override {
        // A key button takes whichever key comes next, Escape included, and returns 1 so that the
        // toolkit passes the press no further.
        if (waiting_ && !pad_ && event == FL_KEYBOARD) {
            bindKey(Fl::event_key());
            return 1;
        }
        if (waiting_ && pad_ && event == FL_KEYBOARD && Fl::event_key() == FL_Escape) {
            stopWaiting();
            return 1;
        }
        // Swallows releases while waiting, such as that of the space bar that pressed the button
        // and so started the wait.
        if (waiting_ && event == FL_KEYUP) return 1;
        if (event == FL_UNFOCUS && waiting_) stopWaiting();
        return Fl_Button::handle(event);
    }

  private:
    static void onClick(Fl_Widget* w, void*) {
        auto* button = static_cast<BindingButton*>(w);
        if (button->waiting_)
            button->stopWaiting();
        else
            button->startWaiting();
    }

    std::string actionLabel() const { return tr(std::string(actionName(action_)).c_str()); }
    Bindings& bindings() { return host_.playerSettings().bindings; }

    void showBinding() {
        const std::string text = pad_ ? trFill("pad: %1", {bindings().padButton(action_)})
                                      : trFill("key: %1", {keyName(bindings().key(action_))});
        copy_label(text.c_str());
        redraw();
    }

    void startWaiting() {
        waiting_ = true;
        copy_label(pad_ ? tr("press a pad button") : tr("press a key"));
        tell(message_,
             pad_ ? trFill("press the pad button for %1 (Escape: keep it)", {actionLabel()})
                  : trFill("press the key for %1", {actionLabel()}),
             false);
        // Moving the focus makes a button that still waits with the focus give up, and for a pad
        // button that calls cancelPadCapture. The new capture is therefore requested afterwards,
        // or it would be cancelled at once.
        take_focus();
        if (pad_)
            host_.capturePadButton([this](const std::string& button) { bindPadButton(button); });
        redraw();
    }

    void stopWaiting() {
        if (pad_) host_.cancelPadCapture();
        waiting_ = false;
        showBinding();
        tell(message_, "", false);
    }

    void bindKey(int key) {
        // Cleared here so that a later loss of focus does not reach stopWaiting, which would wipe
        // the result from the message line.
        waiting_ = false;
        std::string refusal;
        // The namespace must be spelled out, since the member of the same name hides the free
        // function. A false result leaves the reason in `refusal`.
        if (mossbrick::bindKey(bindings(), action_, key, refusal))
            saveAndTell(host_, message_, trFill("%1 is now %2", {actionLabel(), keyName(key)}));
        else
            tell(message_, refusal, true);
        showBinding();
    }

    // Runs from the host's capture callback rather than from handle(). With waiting_ false, the
    // destructor and a loss of focus no longer cancel a capture that has been used up.
    void bindPadButton(const std::string& button) {
        waiting_ = false;
        std::string refusal;
        if (mossbrick::bindPadButton(bindings(), action_, button, refusal))
            saveAndTell(host_, message_, trFill("%1 is now pad %2", {actionLabel(), button}));
        else
            tell(message_, refusal, true);
        showBinding();
    }

    GameAction action_;
    bool pad_;
    ControlsHost& host_;
    Fl_Box& message_;
    bool waiting_ = false;
};

// The two palettes, the chosen one on.
class PaletteColumn : public RadioColumn {
  public:
    PaletteColumn(int x, int y, ControlsHost& host, Fl_Box& message)
        : RadioColumn(x, y, OptionRadio::kWidth), host_(host), message_(message) {
        addButton(tr("standard"));
        addButton(tr("colour-safe"));
        end();
        selectIndex(host.playerSettings().palette == BlockPalette::kColourSafe ? 1 : 0);
    }

  protected:
    void buttonPressed(int index) override {
        host_.playerSettings().palette =
            index == 1 ? BlockPalette::kColourSafe : BlockPalette::kStandard;
        host_.lookChanged();
        saveAndTell(host_, message_,
                    index == 1 ? tr("colour-safe palette") : tr("standard palette"));
    }

  private:
    ControlsHost& host_;
    Fl_Box& message_;
};

// The symbols on the blocks, on or off.
class SymbolsCheck : public Fl_Check_Button {
  public:
    SymbolsCheck(int x, int y, ControlsHost& host, Fl_Box& message)
        : Fl_Check_Button(x, y, 20, 20), host_(host), message_(message) {
        // Setting value() runs no callback, so showing the stored state saves nothing.
        value(host.playerSettings().colourSymbols ? 1 : 0);
        callback(onToggle);
    }

  private:
    static void onToggle(Fl_Widget* w, void*) {
        auto* check = static_cast<SymbolsCheck*>(w);
        check->host_.playerSettings().colourSymbols = check->value() != 0;
        check->host_.lookChanged();
        saveAndTell(check->host_, check->message_,
                    check->value() ? tr("symbols on") : tr("symbols off"));
    }

    ControlsHost& host_;
    Fl_Box& message_;
};

// The labels of the actions, padded so that the buttons line up.
std::string actionRowLabel(GameAction action) {
    return paddedLabel(tr(std::string(actionName(action)).c_str()), 6);
}

}  // namespace

void buildControlsBranch(Fl_Tree& tree, ControlsHost& host) {
    tree.begin();
    Fl_Tree_Item* branch = tree.add(tr(kControlsBranch));

    Fl_Box* message = nullptr;
    addTreeLeaf(tree, branch, " ", [&](int x) {
        message = new Fl_Box(x, 0, kMessageWidth, RadioColumn::kButtonHeight);
        message->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
        message->labelsize(12);
        return message;
    });
    for (int i = 0; i < kGameActionCount; ++i) {
        const auto action = static_cast<GameAction>(i);
        addTreeLeaf(tree, branch, actionRowLabel(action), [&](int x) {
            // The group makes itself current on construction, so both buttons become its children
            // until end(). At width 110 the second starts at x + 114 and the group is 224 wide.
            auto* keys = new Fl_Group(x, 0, 2 * kButtonWidth + 4, RadioColumn::kButtonHeight);
            new BindingButton(x, 0, action, false, host, *message);
            new BindingButton(x + kButtonWidth + 4, 0, action, true, host, *message);
            keys->end();
            keys->resizable(nullptr);
            return keys;
        });
    }
    addTreeLeaf(tree, branch, treeLabel("symbols on blocks:"),
                [&](int x) { return new SymbolsCheck(x, 0, host, *message); });
    addTreeLeaf(tree, branch, treeLabel("block palette    :"),
                [&](int x) { return new PaletteColumn(x, 0, host, *message); });
    tree.end();
    branch->close();
}

Fl_Box* controlsMessage(Fl_Tree& tree) {
    // The path goes through tr() as it did in buildControlsBranch; the branch is found only if
    // both calls yield the same text.
    Fl_Tree_Item* branch = tree.find_item(tr(kControlsBranch));
    if (!branch || branch->children() == 0) return nullptr;
    // Counts on the message leaf having been added first, and on its widget being a group with the
    // message as second child; another order would make the cast wrong.
    auto* row = static_cast<Fl_Group*>(branch->child(0)->widget());
    return row ? static_cast<Fl_Box*>(row->child(1)) : nullptr;
}

}  // namespace mossbrick

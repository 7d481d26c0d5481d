#include "highscore_ui/highscore_dialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Return_Button.H>

#include <chrono>
#include <ctime>

#include "common/translation.h"
#include "highscore/highscore_file.h"
#include "highscore/highscore_pages.h"
#include "highscore_ui/background_uploads.h"
#include "options/options.h"

namespace mossbrick {
namespace {

constexpr int kWidth = 371, kHeight = 248;
constexpr int kLastGameRows = 50;
constexpr double kLongestWait = 0.25;  // seconds
// The two long lines fit their boxes only a size below the toolkit's default.
constexpr int kLongLineSize = 12;

double secondsNow() {
    using Seconds = std::chrono::duration<double>;
    return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// An input that lets keys through only from a given moment on: the name
// field, which has the keyboard as the dialog opens under the player's
// fingers.
class GuardedInput final : public Fl_Input {
  public:
    using Fl_Input::Fl_Input;
    void takeKeysFrom(double seconds) { keysFrom_ = seconds; }
    int handle(int event) override {
        if ((event == FL_KEYBOARD || event == FL_SHORTCUT) && secondsNow() < keysFrom_) return 1;
        return Fl_Input::handle(event);
    }

  private:
    double keysFrom_ = 0;
};

template <class Input = Fl_Input>
Input* textInput(int x, int y, const char* label, const std::string& text, int limit) {
    auto* input = new Input(x, y, 200, 25, label);
    input->maximum_size(limit);
    // A text that came from options.dat may be longer than an entry holds.
    input->value(std::string(cutAtCharacter(text, limit)).c_str());
    return input;
}

Fl_Box* labelBox(int x, int y, int w, int h, const char* label) {
    auto* box = new Fl_Box(x, y, w, h, label);
    box->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE);
    return box;
}

std::tm localNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace

HighscoreDialog::HighscoreDialog(const PlayerIdentity& identity)
    : Fl_Double_Window(kWidth, kHeight, tr("enter your name to save your higscore !")) {
    // No callbacks of our own: a press (or the window's close button) puts
    // the widget on the toolkit's queue, which run() reads.
    nameInput = textInput<GuardedInput>(125, 35, tr("name:"), identity.name, kNameLimit);
    auto* optional = new Fl_Group(15, 65, 350, 120, tr("optional:"));
    optional->box(FL_THIN_DOWN_FRAME);
    optional->align(FL_ALIGN_TOP_LEFT);
    emailInput = textInput(125, 90, tr("email:"), identity.email, kTextLimit);
    avatarInput = textInput(125, 120, tr("avatar image::"), identity.avatar, kTextLimit);
    linkInput = textInput(125, 150, tr("homepage link::"), identity.link, kTextLimit);
    labelBox(125, 65, 170, 25, tr("these inputs are optional."));
    optional->end();
    labelBox(10, 190, 360, 25, tr("to save your hscore online, press \"upload\", otherwise ok."))
        ->labelsize(kLongLineSize);
    uploadButton = new Fl_Button(155, 215, 60, 25, tr("upload"));
    // Return is "ok"; Escape closes the window, which is "cancel".
    okButton = new Fl_Return_Button(225, 215, 60, 25, tr("ok"));
    cancelButton = new Fl_Button(300, 215, 60, 25, tr("cancel"));
    Fl_Box* title = labelBox(10, 5, 350, 25, tr("CONGRATULATION! YOU MADE AN HIGHSCORE!"));
    title->labelfont(FL_BOLD);
    title->labelsize(kLongLineSize);
    title->box(FL_SHADOW_FRAME);
    end();
    // Modal: Return and Escape reach it whichever of the game's windows the
    // keys arrive at (without a window manager the X focus stays on the
    // game window), and the game window takes no clicks meanwhile.
    set_modal();
}

HighscoreAnswer HighscoreDialog::run() {
    // Centred in the work area (the desktop less its task bars).
    int x = 0, y = 0, w = 0, h = 0;
    Fl::screen_work_area(x, y, w, h);
    position(x + (w - kWidth) / 2, y + (h - kHeight) / 2);
    show();
    // The name is what nearly every player types: the field has the keyboard
    // with its text selected, so typing replaces last time's name.
    nameInput->take_focus();
    nameInput->position(nameInput->size(), 0);
    static_cast<GuardedInput*>(nameInput)->takeKeysFrom(secondsNow() + kHighscoreKeyGuardSeconds);

    HighscoreAnswer answer = HighscoreAnswer::kCancel;
    bool answered = false;
    while (!answered) {
        // The queue is read before waiting: a press handled while the window
        // was being shown would otherwise wait for the next event.
        while (Fl_Widget* widget = Fl::readqueue()) {
            if (widget == okButton || widget == uploadButton) {
                answer = widget == okButton ? HighscoreAnswer::kOk : HighscoreAnswer::kUpload;
                answered = true;
            } else if (widget == cancelButton || widget == this) {
                answered = true;
            }
        }
        // A window closed without reaching the queue is a cancel as well.
        if (!shown()) answered = true;
        // The toolkit runs a timer's callback at the start of a wait and then
        // sleeps until the next event; the bound lets a press made from a
        // timer be read at once instead.
        if (!answered) Fl::wait(kLongestWait);
    }
    hide();
    return answer;
}

PlayerIdentity HighscoreDialog::identity() const {
    return {nameInput->value(), emailInput->value(), avatarInput->value(), linkInput->value()};
}

void enterHighscore(int score, HighscoreTable& table, const ScoreServer& server) {
    HighscoreDialog dialog(identityOf(options));
    const HighscoreAnswer answer = dialog.run();
    if (answer == HighscoreAnswer::kCancel) return;

    const PlayerIdentity identity = dialog.identity();
    storeIdentity(options, identity);
    const HighscoreEntry entry = makeHighscoreEntry(score, identity, options, localNow());
    addHighscore(table, entry);
    // Saved before the upload starts: however long the server takes, and
    // however the game is ended meanwhile, the score is kept.
    saveHighscores(table);
    writeLastGamePage(table, kLastGameRows);
    if (answer == HighscoreAnswer::kUpload) scoreUploads().start(entry, server);
}

}  // namespace mossbrick

#pragma once
// The end-of-game highscore entry: the dialog that asks for the player's
// name (prefilled with the identity used last time) and what follows a
// confirmation: the entry kept, the file saved, the last game's page written
// and, when asked, the upload started beside the main loop.
#include <FL/Fl_Double_Window.H>

#include "highscore/highscore_table.h"
#include "highscore/new_entry.h"
#include "highscore_ui/score_upload.h"

class Fl_Input;
class Fl_Button;

namespace mossbrick {

enum class HighscoreAnswer { kOk, kUpload, kCancel };

// The dialog opens while the player may still be pressing the game's keys
// (space drops a tile, and key repeat goes on): for this long after it
// shows, keys are not taken as typing (or as Return), in seconds.
inline constexpr double kHighscoreKeyGuardSeconds = 0.4;

class HighscoreDialog : public Fl_Double_Window {
  public:
    // Built hidden, its inputs holding `identity`.
    explicit HighscoreDialog(const PlayerIdentity& identity);

    // Centres the window in the screen's work area, shows it with the name
    // field holding the keyboard and its text selected (typing replaces
    // it; Return is "ok", Escape "cancel") and runs the toolkit until "ok", "upload" or "cancel" is
    // pressed or the window is closed (which counts as "cancel"); the window is hidden afterwards.
    HighscoreAnswer run();

    // The texts in the inputs now.
    PlayerIdentity identity() const;

    Fl_Input* nameInput;
    Fl_Input* emailInput;
    Fl_Input* avatarInput;
    Fl_Input* linkInput;
    Fl_Button* uploadButton;
    Fl_Button* okButton;
    Fl_Button* cancelButton;
};

// Runs the dialog for a finished game with `score`. On "ok" or "upload" the
// identity goes into the options record, the entry is added to the table,
// the table saved and highscore.html written for the played variant with 50
// rows; then, on "upload", the entry is sent to `server` on scoreUploads()
// and the call returns at once. "cancel" or closing changes nothing.
void enterHighscore(int score, HighscoreTable& table,
                    const ScoreServer& server = scoreServerFromEnvironment());

}  // namespace mossbrick

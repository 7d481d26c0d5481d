// The start-up sequence and the objects it makes that the main loop, the
// quit routine and the interface implementations share.
#pragma once

namespace mossbrick {

class GameView;
class IniDocument;
struct PlayerSettings;

// The one game view, taken from the game window at start-up; null before.
extern GameView* gameView;

// The player's own settings (settings.ini), loaded at start-up after the
// options, with the document that keeps the file's other lines for saving.
extern PlayerSettings playerSettings;
extern IniDocument playerSettingsDocument;

// Runs the start-up sequence. Ends the process with status 2 when audio
// cannot be initialised.
void startUp(int argc, char** argv);

}  // namespace mossbrick

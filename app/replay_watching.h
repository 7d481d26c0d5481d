#pragma once
// Watching a replay file in the game view: `mossbrick --replay FILE` and the
// "watch" links of the main window's highscore pages.
#include <filesystem>
#include <string>

namespace mossbrick {

class GameView;

// Reads `file` and plays it in `view` in place of the demonstration. A file
// that cannot be played (missing, damaged, of another version) is named on
// one line of the error log with the reason, and the demonstration goes on.
// Returns whether the replay plays.
bool watchReplayFile(GameView& view, const std::filesystem::path& file);

// The replay a "watch" link of the highscore pages names: the file of that
// name in the replays folder. Only the link's last part counts, and only a
// plain replay name, so a page cannot point the game anywhere else. Empty
// when the link names no replay.
std::filesystem::path replayOfLink(const std::string& link);

}  // namespace mossbrick

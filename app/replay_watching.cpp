/*
 * Starts a replay file in a game view, and turns a link into a path inside the replay folder.
 */
#include "app/replay_watching.h"

#include <algorithm>

#include "app/game_view.h"
#include "common/log.h"
#include "game/replay/replay_file.h"
#include "highscore/replay_names.h"

namespace mossbrick {

bool watchReplayFile(GameView& view, const std::filesystem::path& file) {
    ReplayReading reading = readReplayFile(file);
    if (!reading.replay) {
        logError("\nreplay not played: " + reading.error);
        return false;
    }
    logConsole("\nwatching the replay " + file.string() + " (score " +
               std::to_string(reading.replay->score) + ")");
    // The replay is moved into the game, so its score is logged beforehand. The focus follows
    // because the view ticks only with it.
    view.game().watch(std::move(*reading.replay));
    view.take_focus();
    return true;
}

std::filesystem::path replayOfLink(const std::string& link) {
    const std::size_t slash = link.find_last_of('/');
    const std::string name = slash == std::string::npos ? link : link.substr(slash + 1);
    const std::string_view suffix = kReplaySuffix;
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '.' || c == '_';
    });
    // Only the part after the last slash counts, so a link cannot name another folder. An empty
    // name, the bare suffix, a leading dot or a character such as '?' or '%' gives an empty path.
    if (!plain || name.size() <= suffix.size() || !name.ends_with(suffix) || name[0] == '.')
        return {};
    return kReplayFolder / name;
}

}  // namespace mossbrick

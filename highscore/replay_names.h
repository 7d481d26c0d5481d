#pragma once
// Where the replay of a highscore entry is kept: a file in the replays
// folder beside highscore.dat, named from the entry itself (its date, score,
// variant and a checksum of the player's name), so a page that lists the
// entry finds the replay without any index. Two entries of one player with
// the same score and variant in the same minute share the name; the later
// replay is kept.
#include <filesystem>
#include <functional>
#include <string>

#include "highscore/highscore_entry.h"

namespace mossbrick {

inline const std::filesystem::path kReplayFolder = "replays";
inline constexpr const char* kReplaySuffix = ".mbreplay";
// The last finished game, entry or not.
inline const std::filesystem::path kLastGameReplay = "last-game.mbreplay";

// A plain file name of letters, digits, '-' and '.', for example
// "20270102-0333-s1234-v31012-1a2b3c4d.mbreplay".
std::string replayFileName(const HighscoreEntry& entry);

// Whether an entry has a replay to watch; the pages give its row a "watch"
// link.
using ReplayLookup = std::function<bool(const HighscoreEntry&)>;
// The replays kept in `folder`.
ReplayLookup replaysIn(const std::filesystem::path& folder);

}  // namespace mossbrick

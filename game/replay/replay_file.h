#pragma once
// The replay file: a small header that names the format and the game's
// version, then the record compressed with zlib. Only the version that
// wrote a replay plays it again (another version may step differently), so
// a reader refuses other versions and formats with a message that says so,
// and a damaged file with one that says that; it never crashes on one.
//
//   "MBRP"  u16 format  u8 n, n bytes game version  u32 record size
//   u32 CRC-32 of the compressed bytes  the compressed record
//
// Every number little-endian. The record: seed, the rules, the level clock
// offset, paused at the start, score, tick count, then per tick a byte of
// flags (the operation count, or 15 and a varint; bit 4: a new frameTime
// follows as a float), the clock's step from the previous tick as a varint,
// and the operations, one byte each.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/replay/replay.h"

namespace mossbrick {

inline constexpr int kReplayFormat = 1;
// A record larger than this is refused unread (about 20 hours of play).
inline constexpr std::size_t kMaxReplayRecordBytes = 32u << 20;

// The game version the replays of this build carry.
std::string_view replayGameVersion();

std::string encodeReplay(const Replay& replay);

struct ReplayReading {
    std::optional<Replay> replay;
    std::string error;  // why there is none: one line for the log or the page
};

// `version` is the game version this reader accepts.
ReplayReading decodeReplay(std::string_view bytes, std::string_view version = replayGameVersion());

// A regular file of at most kMaxReplayRecordBytes, decoded; the error names
// the file.
ReplayReading readReplayFile(const std::filesystem::path& file);
// Saves atomically (common/atomic_file.h); false when it could not.
bool writeReplayFile(const std::filesystem::path& file, const Replay& replay);

}  // namespace mossbrick

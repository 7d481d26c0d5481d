#pragma once
// The score upload's form, shared by the game (which posts it) and the score
// server (which checks it): the path, the 18 field names in the order they
// are sent, and the check number "mc".
//
// Every field is a plain text part of a multipart/form-data POST: texts as
// stored up to their NUL, numbers as plain decimal (a minus sign for negative
// values, no padding). Empty optional texts are sent as empty fields.
//
// After them the game may send one more part, "replay": the entry's replay
// file (game/replay/replay_file.h), which a server that knows it plays to
// verify the score; older servers never see it.
//
// The check number lets the server recognise submissions made by the game.
// With h an unsigned 32-bit number and every operation taken modulo 2^32:
//   h = 0x4D6F7373                       ("Moss")
//   h = (h xor score)            * 0x01000193
//   h = (h xor nameLength)       * 0x01000193
//   h = (h xor (hour*60+minute)) * 0x01000193
//   mc = h read as a signed 32-bit number (two's complement)
// where score, hour and minute are the entry's fields taken as unsigned 32-bit
// (two's complement) and nameLength is the name's length in bytes, counted up
// to its NUL or the end of its 20-byte buffer. Examples:
//   uploadCheckNumber(0, 0, 0, 0) == 816987057
//   uploadCheckNumber(1234, 5, 21, 7) == -101458397
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "highscore/highscore_entry.h"

namespace mossbrick {

inline constexpr std::string_view kUploadPath = "/games/mossbrick/savescore.php";
inline constexpr std::string_view kUploadVersion = "0.6";

inline constexpr std::array<std::string_view, 18> kUploadFieldNames = {
    "name",       "email",   "avatar", "link",  "game_style", "game_length",
    "tile_style", "pheight", "pwidth", "mc",    "year",       "month",
    "day",        "hour",    "minute", "score", "version",    "submit"};

constexpr std::int32_t uploadCheckNumber(std::int32_t score, std::int32_t nameLength,
                                         std::int32_t hour, std::int32_t minute) {
    constexpr std::uint32_t kPrime = 0x01000193u;
    std::uint32_t h = 0x4D6F7373u;
    h = (h ^ static_cast<std::uint32_t>(score)) * kPrime;
    h = (h ^ static_cast<std::uint32_t>(nameLength)) * kPrime;
    h = (h ^ (static_cast<std::uint32_t>(hour) * 60u + static_cast<std::uint32_t>(minute))) *
        kPrime;
    return static_cast<std::int32_t>(h);
}

// The check number of an entry as the game sends it.
std::int32_t uploadCheckNumber(const HighscoreEntry& entry);

inline constexpr std::string_view kReplayPart = "replay";
// The game sends a replay only up to this size: what the score server
// accepts by default beyond the form (an hour of play is far less).
inline constexpr std::size_t kMostReplayBytesSent = 256 * 1024;

struct UploadField {
    std::string_view name;  // one of kUploadFieldNames
    std::string value;
};

// The 18 fields for an entry, in the order of kUploadFieldNames.
std::vector<UploadField> uploadFormFields(const HighscoreEntry& entry);

}  // namespace mossbrick

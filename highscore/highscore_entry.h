#pragma once
// One confirmed game: the record that highscore.dat stores byte for byte.
// The layout is a file format (and the score server's input), so the size
// and every offset are checked at compile time. Integers are 32-bit
// little-endian; texts are NUL-terminated in fixed buffers, but a reader
// must treat the buffer's end as the end of the text (common/text_buffer.h).
#include <bit>
#include <cstddef>
#include <cstdint>

namespace mossbrick {

struct HighscoreEntry {
    char name[20] = {};     // at most 19 characters
    char email[150] = {};   // optional, at most 149 characters
    char link[150] = {};    // optional homepage link
    char avatar[150] = {};  // optional avatar picture address
    std::uint8_t pad_470[2] = {};
    std::int32_t score = 0;
    // The variant key: indices into the name tables of options/variant_tables.h.
    std::int32_t pwidth = 0;       // 0..3
    std::int32_t pheight = 0;      // 0..3
    std::int32_t tile_style = 0;   // 0..2
    std::int32_t game_length = 0;  // 0..2, 3 for puzzle games
    std::int32_t game_style = 0;   // 0..3
    // Local time of the entry.
    std::int32_t minute = 0;  // 0..59
    std::int32_t hour = 0;    // 0..23
    std::int32_t day = 0;     // 1..31
    std::int32_t month = 0;   // 1..12
    std::int32_t year = 0;    // full year, e.g. 2004
};

inline constexpr std::size_t kHighscoreEntrySize = 516;

// The record is stored as its memory image.
static_assert(std::endian::native == std::endian::little, "highscore.dat is little-endian");
static_assert(sizeof(HighscoreEntry) == kHighscoreEntrySize,
              "highscore.dat stores 516-byte entries");
static_assert(alignof(HighscoreEntry) <= 4, "the record must have no padding of its own");
static_assert(offsetof(HighscoreEntry, name) == 0);
static_assert(offsetof(HighscoreEntry, email) == 20);
static_assert(offsetof(HighscoreEntry, link) == 170);
static_assert(offsetof(HighscoreEntry, avatar) == 320);
static_assert(offsetof(HighscoreEntry, pad_470) == 470);
static_assert(offsetof(HighscoreEntry, score) == 472);
static_assert(offsetof(HighscoreEntry, pwidth) == 476);
static_assert(offsetof(HighscoreEntry, pheight) == 480);
static_assert(offsetof(HighscoreEntry, tile_style) == 484);
static_assert(offsetof(HighscoreEntry, game_length) == 488);
static_assert(offsetof(HighscoreEntry, game_style) == 492);
static_assert(offsetof(HighscoreEntry, minute) == 496);
static_assert(offsetof(HighscoreEntry, hour) == 500);
static_assert(offsetof(HighscoreEntry, day) == 504);
static_assert(offsetof(HighscoreEntry, month) == 508);
static_assert(offsetof(HighscoreEntry, year) == 512);

// The five members that name a game variant; a highscore list holds the
// entries whose five members all equal the key's.
struct VariantKey {
    std::int32_t game_style = 0;
    std::int32_t game_length = 0;
    std::int32_t tile_style = 0;
    std::int32_t pwidth = 0;
    std::int32_t pheight = 0;

    bool operator==(const VariantKey&) const = default;
};

inline VariantKey variantOf(const HighscoreEntry& entry) {
    return {entry.game_style, entry.game_length, entry.tile_style, entry.pwidth, entry.pheight};
}

}  // namespace mossbrick

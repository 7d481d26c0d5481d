/*
 * Turns the name and value pairs of a received form into a HighscoreEntry, or into a one-line
 * reason for refusing it. Two tables drive the work: one gives each number field its range and
 * target member, the other each text field its buffer. checkUpload() settles the set of names
 * first, then copies the texts, parses the numbers through parseNumberField() and leaves the
 * checks that need a filled entry for last; the first failure ends the run. everyVariant() reads
 * the same number table, so a range changed there applies to uploads, single parameters and the
 * variant list alike.
 */
#include "server/upload_check.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>

#include "common/text_buffer.h"
#include "highscore/upload_form.h"

namespace mossbrick {
namespace {

// Even as a field's full range these bounds do work: parseDecimal() returns 64 bits, and the range
// test keeps the later cast to 32 bits from losing anything.
constexpr std::int32_t kInt32Min = INT32_MIN, kInt32Max = INT32_MAX;

struct NumberField {
    std::string_view name;
    std::int32_t HighscoreEntry::*member;  // null for the check number
    // Both bounds are inclusive.
    std::int32_t minimum;
    std::int32_t maximum;
};

// Ranges: variant indices as the game's tables have them (game length 3 and
// game style 3 are the puzzle games), and a calendar date and time of day.
constexpr NumberField kNumberFields[] = {
    {"game_style", &HighscoreEntry::game_style, 0, 3},
    {"game_length", &HighscoreEntry::game_length, 0, 3},
    {"tile_style", &HighscoreEntry::tile_style, 0, 2},
    {"pheight", &HighscoreEntry::pheight, 0, 3},
    {"pwidth", &HighscoreEntry::pwidth, 0, 3},
    {"mc", nullptr, kInt32Min, kInt32Max},
    {"year", &HighscoreEntry::year, 1900, 9999},
    {"month", &HighscoreEntry::month, 1, 12},
    {"day", &HighscoreEntry::day, 1, 31},
    {"hour", &HighscoreEntry::hour, 0, 23},
    {"minute", &HighscoreEntry::minute, 0, 59},
    {"score", &HighscoreEntry::score, kInt32Min, kInt32Max},
};

struct TextField {
    std::string_view name;
    // A function, because a member pointer to an array carries the array's length in its type. The
    // array decays to a plain pointer here, so its size, terminator included, travels beside it.
    char* (*buffer)(HighscoreEntry&);
    std::size_t size;
};

constexpr TextField kTextFields[] = {
    {"name", [](HighscoreEntry& e) { return e.name; }, sizeof(HighscoreEntry::name)},
    {"email", [](HighscoreEntry& e) { return e.email; }, sizeof(HighscoreEntry::email)},
    {"avatar", [](HighscoreEntry& e) { return e.avatar; }, sizeof(HighscoreEntry::avatar)},
    {"link", [](HighscoreEntry& e) { return e.link; }, sizeof(HighscoreEntry::link)},
};

// Escapes nothing, so callers pass a name found in a table or one already cleaned by shownName().
std::string quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

// A received field name in a reason: printable ASCII only and short, so the
// reason stays one harmless line whatever arrived.
std::string shownName(std::string_view name) {
    std::string shown;
    for (char c : name.substr(0, 40)) shown += (c >= 0x20 && c < 0x7f && c != '"') ? c : '?';
    return quoted(shown);
}

// Plain decimal as the game writes it: an optional minus sign and digits,
// no leading zero and no "-0", so each number has one spelling.
std::optional<std::int64_t> parseDecimal(std::string_view text) {
    bool negative = text.starts_with('-');
    std::string_view digits = negative ? text.substr(1) : text;
    // Twelve digits cover every 32-bit value and stay far below the 64-bit limit, so the
    // conversion cannot overflow. "0" and "-5" pass; "", "-", "+5", "007" and "-0" do not.
    if (digits.empty() || digits.size() > 12 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        (digits.starts_with('0') && (digits.size() > 1 || negative))) {
        return std::nullopt;
    }
    // The result code needs no look, since the text is known to be digits by now; from_chars()
    // reads the minus sign itself.
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The month must be 1 to 12, as it indexes the table. February has 29 days in 2000 and 2024, but
// 28 in 1900, which divides by 100 and not by 400.
int daysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

// On success `reason` is left as it was.
std::optional<std::int32_t> parseNumberField(std::string_view name, std::string_view text,
                                             std::string& reason) {
    const NumberField* field = std::find_if(std::begin(kNumberFields), std::end(kNumberFields),
                                            [&](const NumberField& f) { return f.name == name; });
    if (field == std::end(kNumberFields)) {
        reason = "unknown field " + shownName(name);
        return std::nullopt;
    }
    std::optional<std::int64_t> number = parseDecimal(text);
    if (!number) {
        reason = "field " + quoted(name) + " is not a decimal number";
        return std::nullopt;
    }
    if (*number < field->minimum || *number > field->maximum) {
        reason = "field " + quoted(name) + " is outside " + std::to_string(field->minimum) + ".." +
                 std::to_string(field->maximum);
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*number);
}

std::vector<VariantKey> everyVariant() {
    auto range = [](std::string_view name) {
        // The names asked for below are all in the table, so the search ends on a row.
        const NumberField* field =
            std::find_if(std::begin(kNumberFields), std::end(kNumberFields),
                         [&](const NumberField& f) { return f.name == name; });
        return std::pair{field->minimum, field->maximum};
    };
    auto [style0, style1] = range("game_style");
    auto [tiles0, tiles1] = range("tile_style");
    auto [length0, length1] = range("game_length");
    auto [width0, width1] = range("pwidth");
    auto [height0, height1] = range("pheight");
    std::vector<VariantKey> keys;
    // The nesting sets the order of the list, with height changing fastest; the key's own members
    // come in another order, length before tiles. The present ranges give 4 * 3 * 4 * 4 * 4 = 768
    // keys.
    for (std::int32_t style = style0; style <= style1; ++style)
        for (std::int32_t tiles = tiles0; tiles <= tiles1; ++tiles)
            for (std::int32_t length = length0; length <= length1; ++length)
                for (std::int32_t width = width0; width <= width1; ++width)
                    for (std::int32_t height = height0; height <= height1; ++height)
                        keys.push_back({style, length, tiles, width, height});
    return keys;
}

bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = byte < 0x80           ? 1
                             : (byte >> 5) == 0x6  ? 2
                             : (byte >> 4) == 0xe  ? 3
                             : (byte >> 3) == 0x1e ? 4
                                                   : 0;
        // Must come before the continuation bytes are read, or a sequence cut off at the end would
        // be read past the text.
        if (length == 0 || i + length > text.size()) return false;
        // The mask keeps the lead byte's payload: 0x1f, 0x0f or 0x07 for lengths 2, 3 and 4. C3 A9
        // gives 3, then 3 << 6 | 0x29 = 0xE9.
        std::uint32_t code = length == 1 ? byte : byte & (0x7f >> length);
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) return false;
            code = (code << 6) | (next & 0x3f);
        }
        // Smallest code point that needs each length, indexed by length. C0 80 decodes to 0, below
        // 0x80, and is refused as over-long.
        constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
            return false;
        }
        i += length;
    }
    return true;
}

UploadCheck checkUpload(const std::vector<ReceivedField>& fields) {
    // The views point into `fields`, which outlives the map.
    std::map<std::string_view, std::string_view> values;
    for (const auto& [name, value] : fields) {
        if (std::find(kUploadFieldNames.begin(), kUploadFieldNames.end(), name) ==
            kUploadFieldNames.end()) {
            return {std::nullopt, "unknown field " + shownName(name)};
        }
        if (!values.emplace(name, value).second) {
            return {std::nullopt, "field " + quoted(name) + " sent more than once"};
        }
    }
    // operator[] inserts an empty text for an absent key, so presence is settled here, before the
    // lookups below.
    for (std::string_view name : kUploadFieldNames) {
        if (!values.contains(name)) return {std::nullopt, "missing field " + quoted(name)};
    }

    HighscoreEntry entry{};
    for (const TextField& field : kTextFields) {
        std::string_view text = values[field.name];
        if (text.size() > field.size - 1) {
            return {std::nullopt, "field " + quoted(field.name) + " is longer than " +
                                      std::to_string(field.size - 1) + " bytes"};
        }
        // A NUL would end the text early in the entry's buffer.
        if (!isValidUtf8(text) || text.find('\0') != std::string_view::npos) {
            return {std::nullopt, "field " + quoted(field.name) + " is not valid UTF-8 text"};
        }
        writeTextBuffer(field.buffer(entry), field.size, text);
    }
    std::int32_t checkNumber = 0;
    for (const NumberField& field : kNumberFields) {
        std::string reason;
        std::optional<std::int32_t> number =
            parseNumberField(field.name, values[field.name], reason);
        if (!number) return {std::nullopt, reason};
        (field.member ? entry.*field.member : checkNumber) = *number;
    }
    // Waits for the number loop, which has put the month within 1 to 12. It catches dates such as
    // 30 February, which pass the plain 1..31 range.
    if (entry.day > daysInMonth(entry.year, entry.month))
        return {std::nullopt, "field \"day\" is not a day of that month"};
    if (values["version"] != kUploadVersion) return {std::nullopt, "unknown game version"};
    if (values["submit"] != "send") return {std::nullopt, "field \"submit\" is not \"send\""};
    // Computed from the entry, so it has to follow the loops that fill it.
    if (checkNumber != uploadCheckNumber(entry))
        return {std::nullopt, "check number does not match"};
    return {entry, {}};
}

}  // namespace mossbrick

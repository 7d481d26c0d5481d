#pragma once
// Checks one received upload form before anything is stored: exactly the
// game's 18 fields, each once; texts within the entry's buffers and valid
// UTF-8; numbers plain decimal and inside their ranges; the game's version
// and a matching check number. The reason of a refusal is one line of plain
// text that names the field but never echoes what was sent.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "highscore/highscore_entry.h"

namespace mossbrick {

// One received form part: field name and contents.
using ReceivedField = std::pair<std::string, std::string>;

struct UploadCheck {
    std::optional<HighscoreEntry> entry;  // set when the upload is accepted
    std::string reason;                   // why not, when it is refused
};

UploadCheck checkUpload(const std::vector<ReceivedField>& fields);

// The value of one of the form's number fields ("score", "pwidth", ...; the
// highscore pages take the variant fields as parameters of the same names):
// plain decimal inside the field's range. nullopt with `reason` set when not.
std::optional<std::int32_t> parseNumberField(std::string_view name, std::string_view text,
                                             std::string& reason);

// Every variant an upload may name, in the order the complete list shows
// them (game style, tile set, game length, width, height).
std::vector<VariantKey> everyVariant();

// True when `text` is well-formed UTF-8: no stray continuation bytes, no
// over-long forms, no surrogates, nothing beyond U+10FFFF.
bool isValidUtf8(std::string_view text);

}  // namespace mossbrick

/*
 * Turns a highscore entry into the ordered name and value pairs of the upload form. The check
 * number is computed from the entry being sent, so it agrees with the name, score and time fields
 * beside it. Values are paired with kUploadFieldNames by index alone, so a change to one list
 * needs the same change at the same place in the other.
 */
#include "highscore/upload_form.h"

#include "common/text_buffer.h"

namespace mossbrick {

// Evaluated while compiling: a change to the mixing that alters either result stops the build.
static_assert(uploadCheckNumber(0, 0, 0, 0) == 816987057);
static_assert(uploadCheckNumber(1234, 5, 21, 7) == -101458397);

std::int32_t uploadCheckNumber(const HighscoreEntry& entry) {
    const auto nameLength = static_cast<std::int32_t>(readText(entry.name).size());
    return uploadCheckNumber(entry.score, nameLength, entry.hour, entry.minute);
}

std::vector<UploadField> uploadFormFields(const HighscoreEntry& entry) {
    const std::string values[] = {readText(entry.name),
                                  readText(entry.email),
                                  readText(entry.avatar),
                                  readText(entry.link),
                                  std::to_string(entry.game_style),
                                  std::to_string(entry.game_length),
                                  std::to_string(entry.tile_style),
                                  std::to_string(entry.pheight),
                                  std::to_string(entry.pwidth),
                                  std::to_string(uploadCheckNumber(entry)),
                                  std::to_string(entry.year),
                                  std::to_string(entry.month),
                                  std::to_string(entry.day),
                                  std::to_string(entry.hour),
                                  std::to_string(entry.minute),
                                  std::to_string(entry.score),
                                  std::string(kUploadVersion),
                                  "send"};
    // Catches a missing or extra value, but not two swapped ones, which would go out under each
    // other's names.
    static_assert(std::size(values) == kUploadFieldNames.size());
    std::vector<UploadField> fields;
    fields.reserve(kUploadFieldNames.size());
    for (std::size_t i = 0; i < kUploadFieldNames.size(); ++i) {
        fields.push_back({kUploadFieldNames[i], values[i]});
    }
    return fields;
}

}  // namespace mossbrick

// The score server's check of a received upload form. Two kinds of input,
// chosen by the first byte: a form as any client may send it (fields as
// "name\0value\0" pairs), or an entry (the bytes of a highscore.dat entry)
// sent the way the game sends it. An accepted form must give an entry whose
// texts fit their buffers as valid UTF-8 and whose variant is in its
// tables; the game's own form of an entry the server accepts must come back
// as the same entry.
#include <cstring>
#include <string>
#include <vector>

#include "highscore/upload_form.h"
#include "server/upload_check.h"
#include "tests/fuzz/fuzz_target.h"

using namespace mossbrick;

namespace {

std::vector<ReceivedField> fieldsOf(const std::uint8_t* data, std::size_t size) {
    std::vector<ReceivedField> fields;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t nameEnd = bytes.find('\0', at);
        if (nameEnd == std::string::npos) nameEnd = bytes.size();
        std::size_t valueEnd = nameEnd < bytes.size() ? bytes.find('\0', nameEnd + 1) : nameEnd;
        if (valueEnd == std::string::npos) valueEnd = bytes.size();
        fields.emplace_back(bytes.substr(at, nameEnd - at),
                            nameEnd < bytes.size()
                                ? bytes.substr(nameEnd + 1, valueEnd - nameEnd - 1)
                                : std::string());
        at = valueEnd + 1;
    }
    return fields;
}

void checkAccepted(const HighscoreEntry& entry) {
    for (const auto& [text, size] :
         {std::pair{entry.name, sizeof entry.name}, std::pair{entry.email, sizeof entry.email},
          std::pair{entry.link, sizeof entry.link}, std::pair{entry.avatar, sizeof entry.avatar}}) {
        const std::size_t length = strnlen(text, size);
        FUZZ_CHECK(length < size);
        FUZZ_CHECK(isValidUtf8(std::string_view(text, length)));
    }
    FUZZ_CHECK(entry.pwidth >= 0 && entry.pwidth <= 3);
    FUZZ_CHECK(entry.pheight >= 0 && entry.pheight <= 3);
    FUZZ_CHECK(entry.tile_style >= 0 && entry.tile_style <= 2);
    FUZZ_CHECK(entry.game_style >= 0 && entry.game_style <= 3);
    FUZZ_CHECK(entry.game_length >= 0 && entry.game_length <= 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    if ((data[0] & 1) == 0) {
        const UploadCheck check = checkUpload(fieldsOf(data + 1, size - 1));
        FUZZ_CHECK(check.entry.has_value() == check.reason.empty());
        if (check.entry) checkAccepted(*check.entry);
        return 0;
    }
    HighscoreEntry sent;
    std::memcpy(&sent, data + 1, std::min(size - 1, sizeof sent));
    std::vector<ReceivedField> fields;
    for (const UploadField& field : uploadFormFields(sent))
        fields.emplace_back(std::string(field.name), field.value);
    const UploadCheck check = checkUpload(fields);
    if (!check.entry) return 0;
    checkAccepted(*check.entry);
    const HighscoreEntry& got = *check.entry;
    FUZZ_CHECK(std::strncmp(got.name, sent.name, sizeof got.name) == 0);
    FUZZ_CHECK(got.score == sent.score && got.year == sent.year && got.minute == sent.minute);
    FUZZ_CHECK(got.game_style == sent.game_style && got.pwidth == sent.pwidth);
    return 0;
}

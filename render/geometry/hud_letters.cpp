#include "render/geometry/hud_letters.h"

namespace mossbrick {
namespace {

// Latin-1's letters from U+00C0 on, each as the ASCII it is written with.
constexpr const char* kLatin1Letters[64] = {
    "A", "A", "A", "A", "Ae", "A", "Ae", "C", "E", "E", "E", "E", "I",  "I", "I",  "I",
    "D", "N", "O", "O", "O",  "O", "Oe", "x", "O", "U", "U", "U", "Ue", "Y", "Th", "ss",
    "a", "a", "a", "a", "ae", "a", "ae", "c", "e", "e", "e", "e", "i",  "i", "i",  "i",
    "d", "n", "o", "o", "o",  "o", "oe", "/", "o", "u", "u", "u", "ue", "y", "th", "y"};

}  // namespace

std::string hudLetters(std::string_view utf8) {
    std::string ascii;
    ascii.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            ascii += static_cast<char>(lead);
            continue;
        }
        // Two-byte sequences carry Latin-1; anything longer, or a broken
        // sequence, is one blank so that the layout keeps its length.
        if ((lead & 0xE0) == 0xC0 && i + 1 < utf8.size() &&
            (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
            const int code =
                ((lead & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
            ++i;
            if (code >= 0xC0 && code <= 0xFF) ascii += kLatin1Letters[code - 0xC0];
            // Spanish ¡ and ¿ open a sentence that ASCII writes without them.
            else if (code != 0xA1 && code != 0xBF)
                ascii += ' ';
            continue;
        }
        while (i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) ++i;
        ascii += ' ';
    }
    return ascii;
}

}  // namespace mossbrick

#include "render/geometry/hud_letters.h"

namespace mossbrick {
namespace {

// Latin-1's letters from U+00C0 on, each as the ASCII it is written with
// where the atlas has no cell of its own for it.
constexpr const char* kLatin1Letters[64] = {
    "A", "A", "A", "A", "Ae", "A", "Ae", "C", "E", "E", "E", "E", "I",  "I", "I",  "I",
    "D", "N", "O", "O", "O",  "O", "Oe", "x", "O", "U", "U", "U", "Ue", "Y", "Th", "ss",
    "a", "a", "a", "a", "ae", "a", "ae", "c", "e", "e", "e", "e", "i",  "i", "i",  "i",
    "d", "n", "o", "o", "o",  "o", "oe", "/", "o", "u", "u", "u", "ue", "y", "th", "y"};

int extraLetterIndex(char32_t code) {
    for (std::size_t k = 0; k < kHudExtraLetterCount; ++k)
        if (kHudExtraLetters[k] == code) return static_cast<int>(k);
    return -1;
}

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
            if (const int extra = extraLetterIndex(static_cast<char32_t>(code)); extra >= 0)
                ascii += static_cast<char>(kFirstExtraLetterCode + extra);
            else if (code >= 0xC0 && code <= 0xFF)
                ascii += kLatin1Letters[code - 0xC0];
            else
                ascii += ' ';
            continue;
        }
        while (i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) ++i;
        ascii += ' ';
    }
    return ascii;
}

float hudTextWidth(float englishWidth, std::string_view english, std::string_view shown) {
    if (shown == english || english.empty()) return englishWidth;
    return englishWidth * static_cast<float>(hudLetters(shown).size()) /
           static_cast<float>(english.size());
}

}  // namespace mossbrick

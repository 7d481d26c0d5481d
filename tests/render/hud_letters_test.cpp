#include "render/geometry/hud_letters.h"

#include <gtest/gtest.h>

#include <string>

namespace mossbrick {
namespace {

// The font's byte for the extra letter `letter`.
std::string cell(char32_t letter) {
    for (std::size_t k = 0; k < kHudExtraLetterCount; ++k)
        if (kHudExtraLetters[k] == letter)
            return std::string(1, static_cast<char>(kFirstExtraLetterCode + k));
    ADD_FAILURE() << "no cell for U+" << std::hex << static_cast<unsigned>(letter);
    return {};
}

TEST(HudLetters, EveryLetterIsOneByteOfTheFont) {
    struct Case {
        const char* utf8;
        std::string font;
    };
    const Case cases[] = {
        {"score:12 level:3", "score:12 level:3"},  // English stays as it is
        {"Taste drücken..", "Taste dr" + cell(U'\u00FC') + "cken.."},
        {"ÄÖÜß", cell(U'\u00C4') + cell(U'\u00D6') + cell(U'\u00DC') + cell(U'\u00DF')},
        {"¡sí!", cell(U'\u00A1') + "s" + cell(U'\u00ED') + "!"},
        {"ç ñ", cell(U'\u00E7') + " " + cell(U'\u00F1')},
        {"Åø", "Ao"},           // Latin letters without a cell: their ASCII spelling
        {"\xe2\x82\xac", " "},  // beyond Latin-1: one blank
        {"a\xc3", "a "},        // a sequence cut off
    };
    for (const Case& c : cases) EXPECT_EQ(hudLetters(c.utf8), c.font) << c.utf8;
}

// The extra cells follow ASCII directly, one for each letter.
TEST(HudLetters, TheCellsAfterAsciiHoldEveryExtraLetterOnce) {
    for (std::size_t k = 0; k < kHudExtraLetterCount; ++k)
        for (std::size_t j = k + 1; j < kHudExtraLetterCount; ++j)
            EXPECT_NE(kHudExtraLetters[k], kHudExtraLetters[j]) << k << " and " << j;
    EXPECT_EQ(kFirstExtraLetterCode, '~' + 1);
}

}  // namespace
}  // namespace mossbrick

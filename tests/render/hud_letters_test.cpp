#include "render/geometry/hud_letters.h"

#include <gtest/gtest.h>

namespace mossbrick {
namespace {

TEST(HudLetters, TranslatedLettersBecomeTheirAsciiSpelling) {
    struct Case {
        const char* utf8;
        const char* ascii;
    };
    const Case cases[] = {
        {"score:12 level:3", "score:12 level:3"},  // English stays as it is
        {"Taste drücken..", "Taste druecken.."},
        {"Fünfer-Kombo: +120", "Fuenfer-Kombo: +120"},
        {"ÄÖÜ äöü ß", "AeOeUe aeoeue ss"},
        {"combo cuádruple", "combo cuadruple"},
        {"¡pulsa!¿sí?", "pulsa!si?"},
        {"ç ñ é è ê", "c n e e e"},
        {"\xe2\x82\xac", " "},  // beyond Latin-1: one blank
        {"a\xc3", "a "},        // a sequence cut off
    };
    for (const Case& c : cases) EXPECT_EQ(hudLetters(c.utf8), c.ascii) << c.utf8;
}

}  // namespace
}  // namespace mossbrick

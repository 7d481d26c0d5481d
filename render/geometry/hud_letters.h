#pragma once
// The HUD's bitmap font holds printable ASCII only. Translated texts arrive
// in UTF-8; their Latin letters are written the way a keyboard without them
// writes them (German umlauts as "ae", "oe", "ue", "ss" for ß, accents
// dropped: "é" as "e", "ñ" as "n", "ç" as "c"), so that every letter is
// drawn and none is painted as two meaningless glyphs. An English text
// comes back unchanged.
#include <string>
#include <string_view>

namespace mossbrick {

std::string hudLetters(std::string_view utf8);

}  // namespace mossbrick

#pragma once
// The HUD's bitmap font: printable ASCII, and after '~' in each set the
// letters beyond ASCII that the game's languages use (German umlauts and ß,
// the French and Spanish accents, ñ, ç, ¡ and ¿). Translated texts arrive
// in UTF-8; hudLetters turns them into the font's one byte per letter.
// Latin letters the atlas does not paint are written the way a keyboard
// without them writes them ("Å" as "A", "ø" as "o"), so no letter is ever
// drawn as two meaningless glyphs. An English text comes back unchanged.
#include <cstddef>
#include <string>
#include <string_view>

namespace mossbrick {

// The extra letters in atlas order: letter k is the byte
// kFirstExtraLetterCode + k, in the cell right after those of ASCII.
inline constexpr char32_t kHudExtraLetters[] = {
    U'\u00C4', U'\u00D6', U'\u00DC', U'\u00E4', U'\u00F6', U'\u00FC', U'\u00DF',  // ÄÖÜäöüß
    U'\u00E0', U'\u00E2', U'\u00E7', U'\u00E9', U'\u00E8', U'\u00EA', U'\u00EB',  // àâçéèêë
    U'\u00EE', U'\u00EF', U'\u00F4', U'\u00F9', U'\u00FB',                        // îïôùû
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1',                        // áíóúñ
    U'\u00C9', U'\u00D1', U'\u00C7', U'\u00C1', U'\u00CD', U'\u00D3', U'\u00DA',  // ÉÑÇÁÍÓÚ
    U'\u00A1', U'\u00BF'};                                                        // ¡¿
inline constexpr unsigned char kFirstExtraLetterCode = 127;
inline constexpr std::size_t kHudExtraLetterCount = std::size(kHudExtraLetters);
// A set holds 128 cells from ' ' on: ASCII takes 95 of them.
static_assert(kHudExtraLetterCount <= 128 - 95, "the extra letters must fit into one set");

std::string hudLetters(std::string_view utf8);

// The width a HUD text centred by its designed English width takes when it
// is shown as `shown`: the English width scaled by the number of letters,
// since every letter of the font advances by the same cell. Exactly
// `englishWidth` for the English text itself.
float hudTextWidth(float englishWidth, std::string_view english, std::string_view shown);

}  // namespace mossbrick

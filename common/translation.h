#pragma once
// The player's language. Every text a player reads in the windows, the
// dialogs and the HUD goes through `tr`; log lines and the files the game
// writes never do, so they stay the same whatever the desktop's language.
// The catalogues are GNU gettext's, text domain "mossbrick"; without a
// catalogue for the player's language (or with no locale at all) `tr`
// returns the English text it was given, unchanged.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace mossbrick {

inline constexpr const char* kTextDomain = "mossbrick";

// Takes the language from the environment (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG, as gettext reads them) and binds the text domain to the catalogues:
// <program folder>/locale when the program runs from its build folder,
// otherwise the install prefix's share/locale. Numbers stay in the "C"
// locale, so options.dat, settings.ini, highscore.dat, the pages and the
// logs are written and read exactly as in an English session. Call once at
// start-up, before the first window is built.
void startTranslations(const std::filesystem::path& programFile);

// The folder whose <lang>/LC_MESSAGES/mossbrick.mo files the game reads.
std::filesystem::path catalogueFolder(const std::filesystem::path& programFile);

// The player's text for `english`: its translation, or `english` itself.
// The result lives as long as the program (or as long as `english`).
const char* tr(const char* english);
// The same for a text whose English is shared by two meanings; `context`
// tells the translator which one (gettext's pgettext).
const char* trContext(const char* context, const char* english);
// Marks a text for the catalogues where it is defined in a table; it is
// translated with `tr` where it is shown.
constexpr const char* trNoop(const char* english) {
    return english;
}

// The player's text for `english` with "%1", "%2" ... replaced by `values`
// in order, so that a translation can put them where its grammar wants.
std::string trFill(const char* english, std::initializer_list<std::string_view> values);

// The language of the catalogue in use ("de", "fr", "es"), empty for English.
std::string catalogueLanguage();

}  // namespace mossbrick

#include "common/translation.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace mossbrick {
namespace fs = std::filesystem;

namespace {

bool isPlainCLocale(const char* name) {
    return !name || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0;
}

}  // namespace

fs::path catalogueFolder(const fs::path& programFile) {
    // "/proc/self/exe" and relative names lead to the program's real folder.
    std::error_code failure;
    const fs::path program = fs::weakly_canonical(programFile, failure);
    const fs::path besideBuild = program.parent_path() / "locale";
    if (!failure && fs::is_directory(besideBuild, failure)) return besideBuild;
    return MOSSBRICK_INSTALLED_LOCALE_DIR;
}

void startTranslations(const fs::path& programFile) {
    std::setlocale(LC_ALL, "");
    // Numbers are written and parsed with printf, strtod and the toolkit's
    // sliders; a German locale would make "0.5" into "0,5" in options.dat
    // and the pages. Only the messages (and the character type, which
    // gettext needs to convert) follow the desktop.
    std::setlocale(LC_NUMERIC, "C");
    // gettext ignores LANGUAGE while the messages locale is "C", which is
    // what a session without LANG has; a player who asks for a language by
    // LANGUAGE alone gets it anyway through the C locale in UTF-8, which
    // changes nothing else.
    const char* language = std::getenv("LANGUAGE");
    if (language && *language && isPlainCLocale(std::setlocale(LC_MESSAGES, nullptr)))
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    bindtextdomain(kTextDomain, catalogueFolder(programFile).c_str());
    // The toolkit draws UTF-8 whatever the locale's character set.
    bind_textdomain_codeset(kTextDomain, "UTF-8");
    textdomain(kTextDomain);
}

const char* tr(const char* english) {
    // An empty text would fetch the catalogue's header.
    if (!english || !*english) return english;
    return dgettext(kTextDomain, english);
}

const char* trContext(const char* context, const char* english) {
    if (!english || !*english) return english;
    // gettext's pgettext joins the context and the text with an EOT byte.
    const std::string key = std::string(context) + '\004' + english;
    const char* translated = dgettext(kTextDomain, key.c_str());
    return translated == key.c_str() ? english : translated;
}

std::string trFill(const char* english, std::initializer_list<std::string_view> values) {
    std::string text = tr(english);
    int number = 1;
    for (std::string_view value : values) {
        const std::string mark = "%" + std::to_string(number++);
        const std::size_t at = text.find(mark);
        if (at != std::string::npos) text.replace(at, mark.size(), value);
    }
    return text;
}

std::string catalogueLanguage() {
    // The catalogue's header names its language on a "Language:" line.
    const char* header = dgettext(kTextDomain, "");
    if (!header || !*header) return {};
    const char* line = std::strstr(header, "Language: ");
    if (!line) return {};
    line += std::strlen("Language: ");
    return std::string(line, std::strcspn(line, "\n"));
}

}  // namespace mossbrick

// List files (sounds.dat, textures.dat): any text split into the number of
// entries the caller expects. The first byte picks that number; the rest is
// the text. The entries must be exactly the lines, in order, without their
// line feeds, whatever the text holds.
#include <string>
#include <string_view>

#include "archive/resource_archive.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // Callers ask for 7 or 15 entries; negative and large counts must hold too.
    const int count = static_cast<int>(static_cast<std::int8_t>(data[0]));
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::vector<std::string> entries = mossbrick::splitListFile(text, count);

    FUZZ_CHECK(entries.size() == static_cast<std::size_t>(count > 0 ? count : 0));
    std::size_t at = 0;
    for (const std::string& entry : entries) {
        FUZZ_CHECK(entry.find('\n') == std::string::npos);
        if (at >= text.size()) {
            FUZZ_CHECK(entry.empty());  // a slot beyond the last line
            continue;
        }
        FUZZ_CHECK(text.substr(at, entry.size()) == entry);
        at += entry.size();
        FUZZ_CHECK(at == text.size() || text[at] == '\n');
        ++at;
    }
    return 0;
}

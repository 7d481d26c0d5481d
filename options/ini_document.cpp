/*
 * Splits INI text into a flat list of lines and joins them again. Each line carries the name of
 * its section, so get and set need no tree, and a section split over several headers with the same
 * name acts as one. A line that was read prints its raw text; set clears or leaves out raw on key
 * lines it writes, and text() builds just those from key and value.
 */
#include "options/ini_document.h"

namespace mossbrick {

namespace {

// Trimming the carriage return lets files with CRLF line ends parse like others; raw still keeps
// it.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

}  // namespace

IniDocument IniDocument::parse(std::string_view text, std::vector<std::string>* problems) {
    IniDocument doc;
    std::string section;
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        // Without a final line feed, substr took all the rest and text is emptied here to end the
        // loop. A final line feed produces no extra empty line.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;
        Line line;
        line.raw = std::string(raw);
        const std::string_view body = trim(raw);
        if (body.size() >= 2 && body.front() == '[' && body.back() == ']') {
            section = std::string(trim(body.substr(1, body.size() - 2)));
            line.header = true;
        } else if (const auto equals = body.find('=');
                   !body.empty() && body[0] != '#' && body[0] != ';' &&
                   equals != std::string_view::npos && equals > 0) {
            // The first equals sign splits the line: "a = b = c" gives key "a" and value "b = c".
            // A line starting with '=' has no key and is reported instead.
            line.key = std::string(trim(body.substr(0, equals)));
            line.value = std::string(trim(body.substr(equals + 1)));
        } else if (!body.empty() && body[0] != '#' && body[0] != ';' && problems) {
            problems->push_back("line " + std::to_string(number) + ": " + std::string(body));
        }
        line.section = section;
        doc.lines_.push_back(std::move(line));
    }
    return doc;
}

std::optional<std::string> IniDocument::get(std::string_view section, std::string_view key) const {
    // The last of repeated keys counts, as it does for most INI readers.
    std::optional<std::string> found;
    for (const Line& line : lines_)
        if (!line.key.empty() && line.section == section && line.key == key) found = line.value;
    return found;
}

void IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
    std::size_t insertAt = lines_.size();
    bool sectionSeen = false;
    // Going backwards meets the last of repeated keys first, the one that get returns.
    for (std::size_t i = lines_.size(); i-- > 0;) {
        Line& line = lines_[i];
        if (line.section != section) continue;
        if (!line.key.empty() && line.key == key) {
            line.value = std::string(value);
            line.raw.clear();
            return;
        }
        // After the last key or header of the section, before its trailing
        // blank lines and comments.
        if (!sectionSeen && (line.header || !line.key.empty())) {
            // With a header at 0, a key at 1 and a blank line at 2, the new key goes in at 2 and
            // the blank line moves down.
            insertAt = i + 1;
            sectionSeen = true;
        }
    }
    Line added;
    added.section = std::string(section);
    added.key = std::string(key);
    added.value = std::string(value);
    // A key without a section must stand above the first header; appended at the end, it would be
    // read back as part of the last section.
    if (!sectionSeen && section.empty()) insertAt = 0;  // keys before the first header
    if (!sectionSeen && !section.empty()) {
        Line header;
        header.header = true;
        header.section = added.section;
        header.raw = "[" + added.section + "]";
        lines_.push_back(std::move(header));
        lines_.push_back(std::move(added));
        return;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(added));
}

std::string IniDocument::text() const {
    std::string out;
    for (const Line& line : lines_) {
        if (!line.key.empty() && line.raw.empty())
            out += line.key + " = " + line.value;
        else
            out += line.raw;
        out += '\n';
    }
    return out;
}

}  // namespace mossbrick

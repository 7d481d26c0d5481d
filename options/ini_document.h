#pragma once
// A small INI document that keeps what it does not understand: comments,
// blank lines, unknown sections and keys survive a rewrite in their place,
// so a player's own notes in settings.ini are never lost.
//
// Syntax: "[section]" lines; "key = value" lines (spaces around both
// trimmed); lines starting with '#' or ';' are comments. Keys are looked
// up within their section, case-sensitively.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mossbrick {

class IniDocument {
  public:
    // Reads `text`; every line that is neither a section, a key nor a
    // comment is kept as it is and reported in `problems` as
    // "line N: <text>".
    static IniDocument parse(std::string_view text, std::vector<std::string>* problems = nullptr);

    std::optional<std::string> get(std::string_view section, std::string_view key) const;
    // Changes the value in place, or adds the key at the end of its section
    // (the section at the end of the document when it is new).
    void set(std::string_view section, std::string_view key, std::string_view value);

    // The document as text, with a line feed after every line.
    std::string text() const;

  private:
    struct Line {
        std::string raw;      // as read, for comments and lines we keep unread
        std::string section;  // the section the line belongs to
        std::string key;      // empty unless a key line
        std::string value;
        bool header = false;
    };
    std::vector<Line> lines_;
};

}  // namespace mossbrick

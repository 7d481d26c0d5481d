/*
 * Splits a multipart/form-data body into its named parts, using the boundary taken from the
 * Content-Type header. The same parameter reader serves that header and each part's
 * Content-Disposition line. Parsing is all or nothing: one malformed part or a missing closing
 * delimiter yields nullopt, not the parts read so far.
 */
#include "server/multipart_form.h"

#include <algorithm>
#include <cctype>

namespace mossbrick {
namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Splits `text` at the first `separator`, `text` keeping the rest; the whole
// when there is none.
std::string_view takeUntil(std::string_view& text, char separator) {
    // Without a separator `at` is npos, and substr then returns the whole text.
    std::size_t at = text.find(separator);
    std::string_view head = text.substr(0, at);
    text = at == std::string_view::npos ? std::string_view{} : text.substr(at + 1);
    return head;
}

// The value of parameter `name` in "type; a=1; b="x"", unquoted; nullopt
// when absent or badly quoted.
std::optional<std::string> headerParameter(std::string_view header, std::string_view name) {
    // Drops the leading type, so that only parameters remain.
    takeUntil(header, ';');
    while (!header.empty()) {
        std::string_view key = trimmed(takeUntil(header, '='));
        std::string value;
        header = trimmed(header);
        // A quoted value is scanned by character, since it may hold a semicolon: name="a;b" gives
        // a;b. A backslash is dropped and the character after it kept, even a quote.
        if (header.starts_with('"')) {
            std::size_t i = 1;
            for (; i < header.size() && header[i] != '"'; ++i) {
                if (header[i] == '\\' && i + 1 < header.size()) ++i;
                value += header[i];
            }
            // The text ended before the closing quote.
            if (i >= header.size()) return std::nullopt;
            header.remove_prefix(i + 1);
            // Skips what stands between the closing quote and the next parameter.
            takeUntil(header, ';');
        } else {
            value = trimmed(takeUntil(header, ';'));
        }
        if (equalsIgnoringCase(key, name)) return value;
    }
    return std::nullopt;
}

// One part's headers and content; false when the headers are malformed or
// name no form field.
bool readPart(std::string_view part, FormPart& out) {
    std::size_t end = part.find("\r\n\r\n");
    if (end == std::string_view::npos) return false;
    std::string_view headers = part.substr(0, end);
    // The 4 skips the blank line's two line breaks; the content is copied as it is, so binary data
    // survives.
    out.content = std::string(part.substr(end + 4));
    bool named = false;
    while (!headers.empty()) {
        std::size_t lineEnd = headers.find("\r\n");
        std::string_view line = headers.substr(0, lineEnd);
        headers =
            lineEnd == std::string_view::npos ? std::string_view{} : headers.substr(lineEnd + 2);
        std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) return false;
        // Other headers are passed over, but each still needs its colon.
        if (!equalsIgnoringCase(trimmed(line.substr(0, colon)), "Content-Disposition")) continue;
        std::string_view value = trimmed(line.substr(colon + 1));
        std::string_view type = value;
        if (!equalsIgnoringCase(trimmed(takeUntil(type, ';')), "form-data")) return false;
        std::optional<std::string> name = headerParameter(value, "name");
        if (!name) return false;
        out.name = std::move(*name);
        // A part without a filename, such as a plain text field, gets an empty one.
        out.filename = headerParameter(value, "filename").value_or("");
        named = true;
    }
    return named;
}

}  // namespace

std::optional<std::string> multipartBoundary(std::string_view contentType) {
    std::string_view rest = contentType;
    if (!equalsIgnoringCase(trimmed(takeUntil(rest, ';')), "multipart/form-data"))
        return std::nullopt;
    std::optional<std::string> boundary = headerParameter(contentType, "boundary");
    // RFC 2046: 1 to 70 characters.
    if (!boundary || boundary->empty() || boundary->size() > 70) return std::nullopt;
    return boundary;
}

std::optional<std::vector<FormPart>> parseMultipartForm(std::string_view boundary,
                                                        std::string_view body) {
    const std::string first = "--" + std::string(boundary);
    // The line break before a boundary belongs to the delimiter, not to the content. The first
    // boundary opens the body and has none, hence the two strings.
    const std::string delimiter = "\r\n" + first;
    if (!body.starts_with(first)) return std::nullopt;
    std::size_t at = first.size();
    std::vector<FormPart> parts;
    for (;;) {
        // `at` stands just behind a boundary, where "--" ends the form and a line break opens a
        // part. For the boundary XY, `first` is 4 characters long, so the first part starts at 6.
        std::string_view after = body.substr(at);
        if (after.starts_with("--")) return parts;  // the closing delimiter
        if (!after.starts_with("\r\n")) return std::nullopt;
        std::size_t start = at + 2;
        std::size_t next = body.find(delimiter, start);
        if (next == std::string_view::npos) return std::nullopt;
        FormPart part;
        if (!readPart(body.substr(start, next - start), part)) return std::nullopt;
        parts.push_back(std::move(part));
        at = next + delimiter.size();
    }
}

}  // namespace mossbrick

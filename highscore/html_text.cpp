/*
 * Escapes text for HTML in a single pass, so the ampersands it inserts are not escaped again; text
 * that arrives already escaped is escaped a second time.
 */
#include "highscore/html_text.h"

namespace mossbrick {

std::string escapeHtml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

}  // namespace mossbrick

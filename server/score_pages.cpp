/*
 * Turns stored entries into the text of the highscore answers: rows become tables, tables become
 * an HTML page, or the same lists become one JSON document. Both forms start from ShownList values
 * and take an entry's place from its position in its list, so the order must be settled before
 * they are called. Each function builds and returns its own string and shares no mutable state.
 * ScoreRoutes::lists caches the finished text and hashes it into the entity tag.
 */
#include "server/score_pages.h"

#include <cstdio>

#include "common/text_buffer.h"
#include "highscore/highscore_pages.h"
#include "highscore/row_cells.h"

namespace mossbrick {
namespace {

// The game's pages carry no character set; names arrive as UTF-8, so the
// server's pages say so.
constexpr std::string_view kPageStart =
    "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Mossbrick highscores</title>"
    "</head><body><center><h1>";
constexpr std::string_view kPageEnd = "\n</center></body></html>\n";

// The server replayed a verified entry to its score; its cell offers that
// replay to the game.
std::string verifiedCell(const StoredEntry& entry) {
    // The empty cell keeps the row in step with the "verified" column of the table's heading.
    if (!entry.verified) return "<td></td>";
    return "<td><a href=\"" + std::string(kReplaysFolder) + std::to_string(entry.id) +
           "\">replay</a></td>";
}

std::string variantTable(const ShownList& list) {
    std::string table = "\n<p>\n<table border=\"1\"><tr><th colspan=\"5\">" +
                        variantDescription(list.key) +
                        "</th></tr><tr><th>place</th><th>name</th><th>score</th><th>date</th>"
                        "<th>verified</th></tr>";
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        const StoredEntry& entry = list.entries[i];
        // Places count from 1 by position alone, so two entries with equal scores still get
        // different places.
        table += "\n\t<tr>" + highscoreRowCells(static_cast<int>(i + 1), entry) +
                 verifiedCell(entry) + "</tr>";
    }
    return table + "\n</table>";
}

// Heading and body go in unescaped: callers pass finished HTML, with any player text already
// escaped.
std::string page(std::string_view heading, const std::string& body) {
    std::string text(kPageStart);
    text += heading;
    text += "</h1>";
    text += body;
    text += kPageEnd;
    return text;
}

// "name":value pairs, comma-separated.
void appendFields(std::string& json,
                  std::initializer_list<std::pair<std::string_view, std::int32_t>> fields) {
    // A comma goes only between pairs, so score 5 and year 2024 give "score":5,"year":2024.
    // Callers add the commas that join this run to its neighbours. Names are written unescaped and
    // must need no escaping.
    bool first = true;
    for (auto [name, value] : fields) {
        if (!first) json += ",";
        first = false;
        json += "\"";
        json += name;
        json += "\":";
        json += std::to_string(value);
    }
}

}  // namespace

std::vector<ShownList> groupByVariant(const std::vector<StoredEntry>& entries) {
    std::vector<ShownList> lists;
    for (const StoredEntry& entry : entries) {
        // Only the last list is compared, so equal variants must be adjacent: A, A, B gives two
        // lists, but A, B, A would give three. No entries give no lists.
        if (lists.empty() || !(lists.back().key == variantOf(entry))) {
            lists.push_back({variantOf(entry), {}});
        }
        lists.back().entries.push_back(entry);
    }
    return lists;
}

std::string variantPageHtml(const ShownList& list) {
    return page("HIGHSCORES", variantTable(list));
}

std::string completePageHtml(const std::vector<ShownList>& lists) {
    std::string body;
    for (const ShownList& list : lists) body += variantTable(list);
    return page("COMPLETE HIGHSCORE LIST", body);
}

std::string jsonString(std::string_view text) {
    std::string json = "\"";
    for (char c : text) {
        // Where char is signed, the bytes of a non-ASCII UTF-8 character are negative and would
        // pass the test for control characters below.
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20 || c == '<' || c == '>' || c == '&') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

std::string listsJson(const std::vector<ShownList>& lists) {
    std::string json = "{\"lists\":[";
    for (std::size_t l = 0; l < lists.size(); ++l) {
        const ShownList& list = lists[l];
        if (l) json += ",";
        json += "\n{";
        appendFields(json, {{"game_style", list.key.game_style},
                            {"game_length", list.key.game_length},
                            {"tile_style", list.key.tile_style},
                            {"pwidth", list.key.pwidth},
                            {"pheight", list.key.pheight}});
        // The leading comma is needed because appendFields ends without one.
        json += ",\"variant\":" + jsonString(variantDescription(list.key)) + ",\"entries\":[";
        for (std::size_t i = 0; i < list.entries.size(); ++i) {
            const StoredEntry& e = list.entries[i];
            json += i ? ",\n" : "\n";
            json += "{\"place\":" + std::to_string(i + 1) +
                    ",\"name\":" + jsonString(readText(e.name)) + ",";
            appendFields(json, {{"score", e.score},
                                {"year", e.year},
                                {"month", e.month},
                                {"day", e.day},
                                {"hour", e.hour},
                                {"minute", e.minute}});
            json += ",\"id\":" + std::to_string(e.id) +
                    ",\"verified\":" + (e.verified ? "true" : "false") + "}";
        }
        json += "]}";
    }
    return json + "]}\n";
}

}  // namespace mossbrick

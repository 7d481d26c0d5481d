#pragma once
// The score server's pages: the online highscore lists as HTML, with the
// game's own row cells and escaping, and the same data as JSON for other
// clients. E-mail addresses, links and avatars are stored but never shown.
#include <string>
#include <vector>

#include "highscore/highscore_entry.h"

namespace mossbrick {

// One variant's list as shown: the entries, best first, already cut to the
// row limit.
struct ShownList {
    VariantKey key;
    std::vector<HighscoreEntry> entries;
};

// Groups entries that arrive ordered by variant (as the stores return every
// list) into one ShownList per variant, in the same order.
std::vector<ShownList> groupByVariant(const std::vector<HighscoreEntry>& entries);

// The page of one variant ("HIGHSCORES") with its heading even when empty.
std::string variantPageHtml(const ShownList& list);
// The page of every variant that has entries ("COMPLETE HIGHSCORE LIST").
std::string completePageHtml(const std::vector<ShownList>& lists);

// {"lists":[{"game_style":..,...,"variant":"..","entries":[{"place":1,
// "name":"..","score":..,"year":..,"month":..,"day":..,"hour":..,
// "minute":..}]}]}
std::string listsJson(const std::vector<ShownList>& lists);

// Text as a JSON string literal, quotes included. Also escapes <, > and & so
// the literal is harmless inside any HTML as well.
std::string jsonString(std::string_view text);

}  // namespace mossbrick

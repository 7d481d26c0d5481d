#pragma once
// The score server's pages: the online highscore lists as HTML, with the
// game's own row cells and escaping, and the same data as JSON for other
// clients. E-mail addresses, links and avatars are stored but never shown.
#include <string>
#include <vector>

#include "server/score_store.h"

namespace mossbrick {

// One variant's list as shown: the entries, best first, already cut to the
// row limit.
struct ShownList {
    VariantKey key;
    std::vector<StoredEntry> entries;
};

// Groups entries that arrive ordered by variant (as the stores return every
// list) into one ShownList per variant, in the same order.
std::vector<ShownList> groupByVariant(const std::vector<StoredEntry>& entries);

// The replays of verified entries, below the lists' own path.
inline constexpr std::string_view kReplaysFolder = "replays/";

// The page of one variant ("HIGHSCORES") with its heading even when empty.
// A verified entry's last cell links its replay.
std::string variantPageHtml(const ShownList& list);
// The page of every variant that has entries ("COMPLETE HIGHSCORE LIST").
std::string completePageHtml(const std::vector<ShownList>& lists);

// {"lists":[{"game_style":..,...,"variant":"..","entries":[{"place":1,
// "name":"..","score":..,"year":..,"month":..,"day":..,"hour":..,
// "minute":..,"id":..,"verified":true|false}]}]}
std::string listsJson(const std::vector<ShownList>& lists);

// Text as a JSON string literal, quotes included. Also escapes <, > and & so
// the literal is harmless inside any HTML as well.
std::string jsonString(std::string_view text);

}  // namespace mossbrick

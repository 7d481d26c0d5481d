#include "server/score_routes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

#include "highscore/upload_form.h"
#include "server/multipart_form.h"
#include "server/replay_verification.h"
#include "server/score_pages.h"
#include "server/upload_check.h"

namespace mossbrick {
namespace {

constexpr std::size_t kDefaultRows = 50;
// How long a cached list is served; uploads stored by this server end it
// at once, those stored by another server on the same database show after
// at most this long.
constexpr std::chrono::seconds kCacheAge{2};
// What the cache may hold; past it, it starts afresh (a crawler asking for
// every rows= value cannot make it grow).
constexpr std::size_t kCacheBytes = 64 << 20;
constexpr std::size_t kMostRows = 1000;
constexpr std::array<std::string_view, 5> kVariantParameters = {"game_style", "game_length",
                                                                "tile_style", "pwidth", "pheight"};

// One variant's list or every list, as the query asks: the five variant
// parameters together, or none; "rows" is a count or "all".
struct ListQuery {
    std::optional<VariantKey> key;
    std::size_t rows = kDefaultRows;
    bool verifiedOnly = false;
    std::string refusal;  // set when the query is malformed

    // The same text for every query that shows the same list.
    std::string cacheKey(bool json) const {
        std::string text =
            (json ? "json " : "page ") + std::to_string(rows) + (verifiedOnly ? " verified" : "");
        if (key) {
            for (std::int32_t value :
                 {key->game_style, key->game_length, key->tile_style, key->pwidth, key->pheight})
                text += " " + std::to_string(value);
        }
        return text;
    }
};

ListQuery readListQuery(const QueryLookup& lookup) {
    ListQuery query;
    if (std::optional<std::string> rows = lookup("rows")) {
        std::size_t count = 0;
        auto [end, error] = std::from_chars(rows->data(), rows->data() + rows->size(), count);
        if (*rows == "all") {
            // "all" is the longest list a page shows, so no query reads
            // the whole table.
            query.rows = kMostRows;
        } else if (error == std::errc{} && end == rows->data() + rows->size() && count >= 1 &&
                   count <= kMostRows) {
            query.rows = count;
        } else {
            query.refusal =
                "parameter \"rows\" is neither 1.." + std::to_string(kMostRows) + " nor \"all\"";
            return query;
        }
    }
    if (std::optional<std::string> verified = lookup("verified")) {
        if (*verified != "0" && *verified != "1") {
            query.refusal = "parameter \"verified\" is neither 0 nor 1";
            return query;
        }
        query.verifiedOnly = *verified == "1";
    }
    std::array<std::optional<std::string>, 5> given;
    bool any = false;
    for (std::size_t i = 0; i < kVariantParameters.size(); ++i) {
        given[i] = lookup(kVariantParameters[i]);
        any = any || given[i];
    }
    if (!any) return query;
    std::array<std::int32_t, 5> values{};
    for (std::size_t i = 0; i < kVariantParameters.size(); ++i) {
        std::string name(kVariantParameters[i]);
        if (!given[i]) {
            query.refusal = "missing parameter \"" + name + "\"";
            return query;
        }
        std::optional<std::int32_t> value = parseNumberField(name, *given[i], query.refusal);
        if (!value) return query;
        values[i] = *value;
    }
    query.key = VariantKey{values[0], values[1], values[2], values[3], values[4]};
    return query;
}

// The lists a query names, or nullopt when the store could not be read.
std::optional<std::vector<ShownList>> shownLists(ScoreStore& store, const ListQuery& query) {
    if (query.key) {
        auto entries = store.variantList(*query.key, query.rows, query.verifiedOnly);
        if (!entries) return std::nullopt;
        return std::vector<ShownList>{{*query.key, std::move(*entries)}};
    }
    // Each variant's list through the index, reading only the rows shown:
    // ranking the whole table for every view would cost seconds over a
    // million entries.
    std::vector<ShownList> lists;
    for (const VariantKey& key : everyVariant()) {
        auto entries = store.variantList(key, query.rows, query.verifiedOnly);
        if (!entries) return std::nullopt;
        if (!entries->empty()) lists.push_back({key, std::move(*entries)});
    }
    return lists;
}

// A strong validator of the body: the same lists give the same tag.
std::string entityTag(std::string_view body) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (char c : body) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char text[24];
    std::snprintf(text, sizeof text, "\"%016llx\"", static_cast<unsigned long long>(hash));
    return text;
}

// Whether an If-None-Match header names `etag` (or any tag, "*").
bool matches(std::string_view ifNoneMatch, const std::string& etag) {
    if (ifNoneMatch.empty()) return false;
    if (ifNoneMatch.find('*') != std::string_view::npos) return true;
    return ifNoneMatch.find(etag) != std::string_view::npos;
}

}  // namespace

Reply lineReply(int status, std::string_view line, int retryAfterSeconds) {
    Reply reply;
    reply.status = status;
    reply.body = std::string(line) + "\n";
    reply.retryAfterSeconds = retryAfterSeconds;
    return reply;
}

Reply ScoreRoutes::rateLimited() {
    return lineReply(429, "refused: too many uploads from this address, try again later", 60);
}

Reply ScoreRoutes::upload(std::string_view contentType, std::string_view body) {
    std::optional<std::string> boundary = multipartBoundary(contentType);
    if (!boundary) return lineReply(400, "refused: not a multipart/form-data upload");
    std::optional<std::vector<FormPart>> parts = parseMultipartForm(*boundary, body);
    if (!parts) return lineReply(400, "refused: the request could not be read");
    std::size_t formBytes = body.size();
    for (const FormPart& part : *parts) {
        if (part.name == kReplayPart) formBytes -= std::min(formBytes, part.content.size());
    }
    if (formBytes > maxFormBytes_) {
        return lineReply(413,
                         "refused: upload larger than " + std::to_string(maxFormBytes_) + " bytes");
    }
    std::vector<ReceivedField> fields;
    std::optional<std::string> replay;
    for (FormPart& part : *parts) {
        // The replay is the one part beyond the game's 18 fields (older
        // games send none), and the one that may come as a file.
        if (part.name == kReplayPart) {
            if (replay) return lineReply(400, "refused: more than one replay");
            replay = std::move(part.content);
            continue;
        }
        if (!part.filename.empty())
            return lineReply(400, "refused: field \"" + part.name.substr(0, 40) + "\" is a file");
        fields.emplace_back(std::move(part.name), std::move(part.content));
    }
    UploadCheck check = checkUpload(fields);
    if (!check.entry) return lineReply(400, "refused: " + check.reason);
    if (replay) {
        const ReplayVerdict verdict = verifyReplay(*check.entry, *replay, replayLimits_);
        if (!verdict.verified) return lineReply(400, "refused: " + verdict.refusal);
    }
    switch (store_.add(*check.entry, replay.value_or(""))) {
        case AddResult::Stored:
            ++generation_;  // every cached list may have changed
            return lineReply(200,
                             replay ? "ok: score saved, its replay verified" : "ok: score saved");
        case AddResult::AlreadyStored:
            return lineReply(200, "ok: score was already saved");
        case AddResult::Failed:
            break;
    }
    return lineReply(503, "error: the score could not be stored, try again later", 10);
}

Reply ScoreRoutes::lists(const QueryLookup& lookup, bool json, std::string_view ifNoneMatch) {
    ListQuery query = readListQuery(lookup);
    if (!query.refusal.empty()) return lineReply(400, "refused: " + query.refusal);
    std::string key = query.cacheKey(json);
    std::optional<Reply> reply = cached(key);
    if (!reply) {
        std::uint64_t generation = generation_;
        std::optional<std::vector<ShownList>> lists = shownLists(store_, query);
        if (!lists) return lineReply(503, "error: the highscores cannot be read right now", 10);
        reply.emplace();
        if (json) {
            reply->body = listsJson(*lists);
            reply->contentType = "application/json; charset=utf-8";
        } else {
            reply->body = query.key ? variantPageHtml(lists->empty() ? ShownList{*query.key, {}}
                                                                     : lists->front())
                                    : completePageHtml(*lists);
            reply->contentType = "text/html; charset=utf-8";
        }
        reply->etag = entityTag(reply->body);
        keep(key, *reply, generation);
    }
    if (matches(ifNoneMatch, reply->etag)) {
        reply->status = 304;
        reply->body.clear();
    }
    return *reply;
}

std::optional<Reply> ScoreRoutes::cached(const std::string& key) {
    std::lock_guard lock(cacheMutex_);
    auto found = cache_.find(key);
    if (found == cache_.end()) return std::nullopt;
    const CachedList& list = found->second;
    if (list.generation != generation_ || std::chrono::steady_clock::now() - list.made > kCacheAge)
        return std::nullopt;
    return list.reply;
}

void ScoreRoutes::keep(const std::string& key, const Reply& reply, std::uint64_t generation) {
    std::lock_guard lock(cacheMutex_);
    if (cacheBytes_ + reply.body.size() > kCacheBytes) {
        cache_.clear();
        cacheBytes_ = 0;
    }
    auto [at, added] = cache_.try_emplace(key);
    if (!added) cacheBytes_ -= at->second.reply.body.size();
    at->second = {reply, generation, std::chrono::steady_clock::now()};
    cacheBytes_ += reply.body.size();
}

Reply ScoreRoutes::replay(std::string_view id) {
    std::int64_t number = 0;
    auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
    if (id.empty() || error != std::errc{} || end != id.data() + id.size() || number < 1)
        return lineReply(404, "not found");
    StoredReplay found = store_.replay(number);
    if (!found.readable) return lineReply(503, "error: the replays cannot be read right now", 10);
    if (!found.bytes) return lineReply(404, "not found: no replay for this entry");
    Reply reply;
    reply.body = std::move(*found.bytes);
    reply.contentType = "application/octet-stream";
    return reply;
}

Reply ScoreRoutes::health() {
    std::optional<std::size_t> entries = store_.count();
    if (!entries) return lineReply(503, "error: the database cannot be reached", 10);
    // A count can come from the index alone; the best entry of every list
    // is read as the pages read it, so a damaged table shows here too.
    for (const VariantKey& key : everyVariant()) {
        if (!store_.variantList(key, 1))
            return lineReply(503, "error: the highscores cannot be read right now", 10);
    }
    return lineReply(200, "ok: " + std::to_string(*entries) + " entries");
}

}  // namespace mossbrick

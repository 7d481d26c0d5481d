#include "server/score_routes.h"

#include <array>
#include <charconv>

#include "server/multipart_form.h"
#include "server/score_pages.h"
#include "server/upload_check.h"

namespace mossbrick {
namespace {

constexpr std::size_t kDefaultRows = 50;
constexpr std::size_t kMostRows = 100000;
constexpr std::array<std::string_view, 5> kVariantParameters = {"game_style", "game_length",
                                                                "tile_style", "pwidth", "pheight"};

// One variant's list or every list, as the query asks: the five variant
// parameters together, or none; "rows" is a count or "all".
struct ListQuery {
    std::optional<VariantKey> key;
    std::size_t rows = kDefaultRows;
    std::string refusal;              // set when the query is malformed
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
        auto entries = store.variantList(*query.key, query.rows);
        if (!entries) return std::nullopt;
        return std::vector<ShownList>{{*query.key, std::move(*entries)}};
    }
    auto entries = store.allLists(query.rows);
    if (!entries) return std::nullopt;
    return groupByVariant(*entries);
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
    std::vector<ReceivedField> fields;
    for (FormPart& part : *parts) {
        if (!part.filename.empty())
            return lineReply(400, "refused: field \"" + part.name.substr(0, 40) + "\" is a file");
        fields.emplace_back(std::move(part.name), std::move(part.content));
    }
    UploadCheck check = checkUpload(fields);
    if (!check.entry) return lineReply(400, "refused: " + check.reason);
    switch (store_.add(*check.entry)) {
        case AddResult::Stored:
            return lineReply(200, "ok: score saved");
        case AddResult::AlreadyStored:
            return lineReply(200, "ok: score was already saved");
        case AddResult::Failed:
            break;
    }
    return lineReply(503, "error: the score could not be stored, try again later", 10);
}

Reply ScoreRoutes::lists(const QueryLookup& lookup, bool json) {
    ListQuery query = readListQuery(lookup);
    if (!query.refusal.empty()) return lineReply(400, "refused: " + query.refusal);
    std::optional<std::vector<ShownList>> lists = shownLists(store_, query);
    if (!lists) return lineReply(503, "error: the highscores cannot be read right now", 10);
    Reply reply;
    if (json) {
        reply.body = listsJson(*lists);
        reply.contentType = "application/json; charset=utf-8";
    } else {
        reply.body =
            query.key ? variantPageHtml(lists->empty() ? ShownList{*query.key, {}} : lists->front())
                      : completePageHtml(*lists);
        reply.contentType = "text/html; charset=utf-8";
    }
    return reply;
}

Reply ScoreRoutes::health() {
    std::optional<std::size_t> entries = store_.count();
    if (!entries) return lineReply(503, "error: the database cannot be reached", 10);
    return lineReply(200, "ok: " + std::to_string(*entries) + " entries");
}

}  // namespace mossbrick

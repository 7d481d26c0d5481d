#include "highscore_ui/score_upload.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "common/log.h"
#include "highscore/replay_names.h"
#include "highscore/upload_form.h"
#include "highscore_ui/curl_library.h"

namespace mossbrick {

static_assert(kUploadStopped == CURLE_ABORTED_BY_CALLBACK);
static_assert(kUploadLibraryMissing == CURLE_FAILED_INIT);

namespace {

constexpr std::size_t kReplyLineLimit = 200;

// Keeps the first line of the reply, cut to the limit, and swallows the rest,
// so the reply never reaches standard output unread.
struct ReplyLine {
    std::string text;
    bool complete = false;
};

std::size_t takeReply(char* data, std::size_t size, std::size_t count, void* user) {
    auto* line = static_cast<ReplyLine*>(user);
    const std::size_t length = size * count;
    for (std::size_t i = 0; i < length && !line->complete; ++i) {
        if (data[i] == '\n' || data[i] == '\r') {
            line->complete = true;
        } else if (line->text.size() < kReplyLineLimit) {
            line->text += data[i];
        }
    }
    return length;
}

// The longest libcurl waits between looks at its transfer; a stop wakes it
// sooner.
constexpr int kLongestPollMs = 1000;

// Runs the one transfer of `multi` to its end, or until `stop` is asked.
CURLcode runTransfer(const CurlFunctions& curl, CURLM* multi, const UploadStop* stop) {
    for (;;) {
        int running = 0;
        if (curl.multi_perform(multi, &running) != CURLM_OK) return CURLE_FAILED_INIT;
        if (running == 0) break;
        if (stop && stop->stopped()) return CURLE_ABORTED_BY_CALLBACK;
        if (curl.multi_poll(multi, nullptr, 0, kLongestPollMs, nullptr) != CURLM_OK)
            return CURLE_FAILED_INIT;
    }
    int queued = 0;
    while (CURLMsg* message = curl.multi_info_read(multi, &queued))
        if (message->msg == CURLMSG_DONE) return message->data.result;
    return CURLE_FAILED_INIT;
}

// The replay the game kept for the entry (in the replays folder of the
// player's folder, the working folder), when it is small enough to send;
// empty otherwise.
std::string replayToSend(const HighscoreEntry& entry) {
    const std::filesystem::path file = kReplayFolder / replayFileName(entry);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return {};
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > kMostReplayBytesSent) return {};
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.size() == size ? bytes : std::string();
}

}  // namespace

ScoreServer scoreServerFromEnvironment() {
    ScoreServer server;
    const char* url = std::getenv(kScoreUrlVariable);
    if (url && *url) server.url = url;
    return server;
}

const CurlLibrary& uploadCurl() {
    // Never closed: an upload's thread may still be stopping at exit.
    static const CurlLibrary* const library = new CurlLibrary();
    return *library;
}

void UploadStop::stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    // Wakes the transfer's wait, or its next one if it is between two.
    if (transfers_) curl_->multi_wakeup(static_cast<CURLM*>(transfers_));
}

bool UploadStop::stopped() const {
    std::lock_guard lock(mutex_);
    return stopped_;
}

bool UploadStop::attach(void* transfers, const CurlFunctions& curl) {
    std::lock_guard lock(mutex_);
    transfers_ = transfers;
    curl_ = &curl;
    return !stopped_;
}

void UploadStop::detach() {
    std::lock_guard lock(mutex_);
    transfers_ = nullptr;
}

UploadOutcome sendScore(const HighscoreEntry& entry, const ScoreServer& server, UploadStop* stop,
                        const CurlLibrary& library) {
    UploadOutcome outcome;
    const CurlFunctions* const functions = library.functions();
    if (!functions) {
        outcome.code = kUploadLibraryMissing;
        return outcome;
    }
    const CurlFunctions& api = *functions;
    std::unique_ptr<CURL, decltype(api.easy_cleanup)> handle(api.easy_init(), api.easy_cleanup);
    std::unique_ptr<CURLM, decltype(api.multi_cleanup)> multi(api.multi_init(), api.multi_cleanup);
    if (!handle || !multi) return outcome;
    CURL* curl = handle.get();

    // The fields in the order the server reads them; curl copies each text.
    std::unique_ptr<curl_mime, decltype(api.mime_free)> form(api.mime_init(curl), api.mime_free);
    if (!form) return outcome;
    for (const UploadField& field : uploadFormFields(entry)) {
        curl_mimepart* part = api.mime_addpart(form.get());
        const std::string name(field.name);
        api.mime_name(part, name.c_str());
        api.mime_data(part, field.value.data(), field.value.size());
    }
    // The entry's replay, when the game kept one, lets the server verify
    // the score.
    const std::string replay = replayToSend(entry);
    if (!replay.empty()) {
        curl_mimepart* part = api.mime_addpart(form.get());
        api.mime_name(part, std::string(kReplayPart).c_str());
        api.mime_filename(part, "replay.mbreplay");
        api.mime_type(part, "application/octet-stream");
        api.mime_data(part, replay.data(), replay.size());
    }

    ReplyLine reply;
    api.easy_setopt(curl, CURLOPT_URL, server.url.c_str());
    // The address comes from the environment: plain web transfers only.
    api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    api.easy_setopt(curl, CURLOPT_MIMEPOST, form.get());
    api.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, server.connectTimeoutMs);
    api.easy_setopt(curl, CURLOPT_TIMEOUT_MS, server.totalTimeoutMs);
    api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // time-outs without SIGALRM
    api.easy_setopt(curl, CURLOPT_WRITEFUNCTION, takeReply);
    api.easy_setopt(curl, CURLOPT_WRITEDATA, &reply);

    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    if (api.multi_add_handle(multi.get(), curl) != CURLM_OK) {
        handle.reset();  // before the form it points to
        return outcome;
    }
    if (!stop || stop->attach(multi.get(), api)) result = runTransfer(api, multi.get(), stop);
    if (stop) stop->detach();
    api.multi_remove_handle(multi.get(), curl);

    api.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &outcome.httpStatus);
    // A refusal by the server is a failed upload, and so is a redirect: the
    // score was not stored where it was sent (and is never sent on).
    if (result == CURLE_OK && outcome.httpStatus >= 300) result = CURLE_HTTP_RETURNED_ERROR;
    outcome.code = static_cast<int>(result);
    outcome.reply = std::move(reply.text);
    // The handle goes before the form it points to.
    handle.reset();
    form.reset();
    return outcome;
}

void logUploadOutcome(const UploadOutcome& outcome) {
    if (outcome.code < 0) return;
    logConsole("\nscore upload result:" + std::to_string(outcome.code));
    if (outcome.code == kUploadStopped) logConsole("\nscore upload stopped: the game is ending");
    if (outcome.httpStatus >= 300 && outcome.httpStatus < 400)
        logConsole("\nscore server redirected the upload (HTTP " +
                   std::to_string(outcome.httpStatus) + "); the score was not stored");
    // A hostile server's ESC sequences and BELs never reach the terminal.
    if (!outcome.reply.empty())
        logConsole("\nscore server replied: " + logSafeText(outcome.reply, kReplyLineLimit));
}

int uploadScore(const HighscoreEntry& entry, const ScoreServer& server, const CurlLibrary& curl) {
    const UploadOutcome outcome = sendScore(entry, server, nullptr, curl);
    logUploadOutcome(outcome);
    return outcome.code;
}

}  // namespace mossbrick

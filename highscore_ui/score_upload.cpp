#include "highscore_ui/score_upload.h"

#include <curl/curl.h>

#include <cstdlib>
#include <memory>

#include "common/log.h"
#include "highscore/upload_form.h"

namespace mossbrick {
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

// libcurl's global set-up is not thread-safe; the game calls it once, from
// the toolkit's thread, before the first transfer.
void initialiseCurlOnce() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct MimeDeleter {
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};

}  // namespace

ScoreServer scoreServerFromEnvironment() {
    ScoreServer server;
    const char* url = std::getenv(kScoreUrlVariable);
    if (url && *url) server.url = url;
    return server;
}

int uploadScore(const HighscoreEntry& entry, const ScoreServer& server) {
    initialiseCurlOnce();
    std::unique_ptr<CURL, EasyDeleter> handle(curl_easy_init());
    if (!handle) return -1;
    CURL* curl = handle.get();

    // The fields in the order the server reads them; curl copies each text.
    std::unique_ptr<curl_mime, MimeDeleter> form(curl_mime_init(curl));
    if (!form) return -1;
    for (const UploadField& field : uploadFormFields(entry)) {
        curl_mimepart* part = curl_mime_addpart(form.get());
        const std::string name(field.name);
        curl_mime_name(part, name.c_str());
        curl_mime_data(part, field.value.data(), field.value.size());
    }

    ReplyLine reply;
    curl_easy_setopt(curl, CURLOPT_URL, server.url.c_str());
    // The address comes from the environment: plain web transfers only.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, form.get());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, server.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, server.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // time-outs without SIGALRM
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, takeReply);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);

    CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // A refusal by the server is a failed upload too; its reply says why.
    if (result == CURLE_OK && status >= 400) result = CURLE_HTTP_RETURNED_ERROR;

    logConsole("\nscore upload result:" + std::to_string(static_cast<int>(result)));
    if (!reply.text.empty()) logConsole("\nscore server replied: " + reply.text);
    // The handle goes before the form it points to.
    handle.reset();
    form.reset();
    return static_cast<int>(result);
}

}  // namespace mossbrick

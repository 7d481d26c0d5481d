/*
 * Runs a real HTTP score server inside the test process and gives tests the client side of it. The
 * constructor opens the store, binds the port and only then starts the serving thread, so the port
 * is known when it returns. If either step fails, server_ stays empty and ok() is false; port()
 * and client() may be used only when ok() is true.
 */
#include "tests/server/running_server.h"

#include "highscore/upload_form.h"

namespace mossbrick::testing {

RunningServer::RunningServer(const std::string& database, ServerSettings settings) {
    store_ = openScoreStore(database);
    if (!store_) return;
    server_ = std::make_unique<ScoreHttpServer>(*store_, settings);
    if (!server_->bind()) {
        server_.reset();
        return;
    }
    thread_ = std::thread([this] { server_->run(); });
}

RunningServer::~RunningServer() {
    // stop() comes first because join() waits for run() to return; destroying a thread that is
    // still joinable would end the program.
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
}

httplib::Client RunningServer::client() const {
    httplib::Client client("127.0.0.1", port());
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    client.set_tcp_nodelay(true);  // as the game's libcurl does
    return client;
}

ServerSettings testSettings() {
    ServerSettings settings;
    // Port 0 makes the system pick a free port, so tests can run side by side.
    settings.port = 0;
    settings.workers = 4;
    settings.uploadsPerMinute = 0;
    return settings;
}

httplib::MultipartFormDataItems gameForm(const HighscoreEntry& entry) {
    httplib::MultipartFormDataItems items;
    for (const UploadField& field : uploadFormFields(entry)) {
        // The empty file name and content type make this a plain form field and not a file part.
        items.push_back({std::string(field.name), field.value, "", ""});
    }
    return items;
}

Answer post(httplib::Client& client, const httplib::MultipartFormDataItems& form) {
    httplib::Result result = client.Post(std::string(kUploadPath).c_str(), form);
    if (!result) return {};
    return {result->status, result->body};
}

Answer get(httplib::Client& client, const std::string& path) {
    httplib::Result result = client.Get(path.c_str());
    if (!result) return {};
    return {result->status, result->body};
}

}  // namespace mossbrick::testing

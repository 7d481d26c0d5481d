#pragma once
// A real score server on 127.0.0.1 and a port the system picks, serving from
// its own thread with a store of its own, stopped when the object goes away.
#include <httplib.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "highscore/highscore_entry.h"
#include "server/score_http_server.h"
#include "server/score_store.h"

namespace mossbrick::testing {

class RunningServer {
  public:
    RunningServer(const std::string& database, ServerSettings settings);
    ~RunningServer();

    bool ok() const { return server_ != nullptr; }
    int port() const { return server_->port(); }
    ScoreStore& store() { return *store_; }
    httplib::Client client() const;

  private:
    std::unique_ptr<ScoreStore> store_;
    std::unique_ptr<ScoreHttpServer> server_;
    std::thread thread_;
};

// Settings for tests: any free port, few workers, no upload limit.
ServerSettings testSettings();

// The form parts exactly as the game sends them for `entry`.
httplib::MultipartFormDataItems gameForm(const HighscoreEntry& entry);

// Posts the form to the upload path; status -1 when nothing came back.
struct Answer {
    int status = -1;
    std::string body;
};
Answer post(httplib::Client& client, const httplib::MultipartFormDataItems& form);
Answer get(httplib::Client& client, const std::string& path);

}  // namespace mossbrick::testing

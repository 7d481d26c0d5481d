#pragma once
// Score uploads beside the main loop: each runs on a thread of its own, so
// the game window goes on drawing while a server takes its time, and the
// toolkit's thread logs each outcome when it collects it. A quit stops every
// running upload at once.
#include <memory>
#include <string>
#include <vector>

#include "common/clock.h"
#include "highscore_ui/score_upload.h"

namespace mossbrick {

class BackgroundUploads {
  public:
    BackgroundUploads();
    // Stops and waits for the uploads still running; logs nothing.
    ~BackgroundUploads();
    BackgroundUploads(const BackgroundUploads&) = delete;
    BackgroundUploads& operator=(const BackgroundUploads&) = delete;

    // Starts sending `entry` through `curl`, which must outlive the upload;
    // returns at once.
    void start(const HighscoreEntry& entry, const ScoreServer& server,
               const CurlLibrary& curl = uploadCurl());
    // Logs the outcome of every upload that ended since the last call, in
    // the order they were started. Call it from the toolkit's thread.
    void collectFinished(ClockMs now);
    // Stops every running upload at once, waits for its thread (a moment)
    // and logs its outcome with the others.
    void stopAll(ClockMs now);

    bool running() const { return !uploads_.empty(); }
    // For the status line: "uploading the score..." while one runs, then the
    // last outcome ("score uploaded", "score upload failed (N)") for a
    // while; empty otherwise.
    std::string statusNote(ClockMs now) const;

  private:
    struct Upload;
    std::vector<std::unique_ptr<Upload>> uploads_;
    int lastCode_ = 0;
    ClockMs lastEnded_ = -1;
};

// The program's uploads.
BackgroundUploads& scoreUploads();

}  // namespace mossbrick

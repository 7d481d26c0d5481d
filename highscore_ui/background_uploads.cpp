/*
 * Runs each score upload on its own thread and hands its outcome back through a release/acquire
 * flag. start() adds an upload to the list, collectFinished() joins, logs and removes ended ones,
 * and statusNote() reports from what that leaves behind. The list and last outcome have no lock,
 * so these calls belong on one thread.
 */
#include "highscore_ui/background_uploads.h"

#include <atomic>
#include <thread>

namespace mossbrick {
namespace {

// How long the status line shows how the last upload ended.
constexpr ClockMs kOutcomeShownMs = 10000;

}  // namespace

struct BackgroundUploads::Upload {
    UploadStop stop;
    UploadOutcome outcome;  // written by the thread before `done`
    std::atomic<bool> done = false;
    std::thread thread;
};

// Defaulted here, where Upload is complete, as the vector of unique_ptr needs.
BackgroundUploads::BackgroundUploads() = default;

BackgroundUploads::~BackgroundUploads() {
    // All are told to stop before the first join, so the waits overlap.
    for (auto& upload : uploads_) upload->stop.stop();
    for (auto& upload : uploads_) upload->thread.join();
}

void BackgroundUploads::start(const HighscoreEntry& entry, const ScoreServer& server,
                              const CurlLibrary& curl) {
    auto upload = std::make_unique<Upload>();
    // Stays valid when the vector reallocates, since the Upload itself is on the heap.
    Upload* running = upload.get();
    running->thread = std::thread([running, entry, server, &curl] {
        running->outcome = sendScore(entry, server, &running->stop, curl);
        running->done.store(true, std::memory_order_release);
    });
    uploads_.push_back(std::move(upload));
}

void BackgroundUploads::collectFinished(ClockMs now) {
    // In start order: a later upload that ended first waits for the earlier.
    while (!uploads_.empty() && uploads_.front()->done.load(std::memory_order_acquire)) {
        Upload& upload = *uploads_.front();
        // stopAll() may have joined it already; joining twice throws.
        if (upload.thread.joinable()) upload.thread.join();
        logUploadOutcome(upload.outcome);
        lastCode_ = upload.outcome.code;
        lastEnded_ = now;
        uploads_.erase(uploads_.begin());
    }
}

void BackgroundUploads::stopAll(ClockMs now) {
    for (auto& upload : uploads_) upload->stop.stop();
    for (auto& upload : uploads_) upload->thread.join();
    collectFinished(now);
}

std::string BackgroundUploads::statusNote(ClockMs now) const {
    if (running()) return "uploading the score...";
    // An outcome collected at 5000 shows through 15000; -1 means none yet.
    if (lastEnded_ < 0 || now - lastEnded_ > kOutcomeShownMs) return "";
    if (lastCode_ == 0) return "score uploaded";
    return "score upload failed (" + std::to_string(lastCode_) + ")";
}

BackgroundUploads& scoreUploads() {
    static BackgroundUploads uploads;
    return uploads;
}

}  // namespace mossbrick

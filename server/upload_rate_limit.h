#pragma once
// Uploads allowed per client address: a bucket per address that holds up to
// `perMinute` uploads and refills at that rate, so a player's occasional
// upload always passes while a flood from one address is refused.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace mossbrick {

class UploadRateLimit {
  public:
    using Clock = std::chrono::steady_clock;

    // 0 uploads per minute means no limit.
    explicit UploadRateLimit(int perMinute) : perMinute_(perMinute) {}

    // Takes one upload from the address's bucket; false when it is empty.
    bool allow(const std::string& address, Clock::time_point now = Clock::now());

  private:
    struct Bucket {
        double uploads;
        Clock::time_point updated;
    };
    double refilled(const Bucket& bucket, Clock::time_point now) const;

    int perMinute_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace mossbrick

#include "server/upload_rate_limit.h"

#include <algorithm>

namespace mossbrick {
namespace {

// Past this many addresses the full buckets are dropped: a full bucket
// behaves exactly like a new one, so nothing is lost but memory.
constexpr std::size_t kPruneAbove = 10000;

}  // namespace

double UploadRateLimit::refilled(const Bucket& bucket, Clock::time_point now) const {
    double minutes = std::chrono::duration<double, std::ratio<60>>(now - bucket.updated).count();
    return std::min<double>(perMinute_, bucket.uploads + std::max(0.0, minutes) * perMinute_);
}

bool UploadRateLimit::allow(const std::string& address, Clock::time_point now) {
    if (perMinute_ <= 0) return true;
    std::lock_guard lock(mutex_);
    if (buckets_.size() > kPruneAbove) {
        std::erase_if(buckets_,
                      [&](const auto& item) { return refilled(item.second, now) >= perMinute_; });
    }
    auto [it, added] = buckets_.try_emplace(address, Bucket{double(perMinute_), now});
    Bucket& bucket = it->second;
    bucket.uploads = refilled(bucket, now);
    bucket.updated = now;
    if (bucket.uploads < 1.0) return false;
    bucket.uploads -= 1.0;
    return true;
}

}  // namespace mossbrick

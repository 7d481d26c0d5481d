/*
 * Decodes requested pictures on worker threads that claim them through one shared counter and
 * deliver each through its own promise. A caller of take() therefore waits for the picture it asks
 * for, not for the whole list. The global pointer and the futures have no lock, so starting,
 * taking and ending belong on one thread.
 */
#include "archive/picture_prefetch.h"

#include <algorithm>

#include "archive/picture_levels.h"
#include "archive/resource_archive.h"
#include "common/log.h"
#include "common/worker_pool.h"

namespace mossbrick {

PicturePrefetch* picturePrefetch = nullptr;

namespace {

// A few threads: the pictures are needed one after another, and the first
// frame's own thread must keep a core.
constexpr int kMostWorkers = 3;

}  // namespace

PicturePrefetch::PicturePrefetch(const ResourceArchive& archive,
                                 std::vector<PictureRequest> requests)
    : pictures_(requests.size()) {
    for (std::size_t i = 0; i < requests.size(); ++i) {
        pictures_[i].request = std::move(requests[i]);
        pictures_[i].decoded = pictures_[i].promise.get_future();
    }
    // No requests means no workers; 2 requests with 8 usable cores start 2.
    const int workers = std::min({static_cast<int>(pictures_.size()), usableCores(), kMostWorkers});
    for (int i = 0; i < workers; ++i)
        workers_.emplace_back([this, &archive] { decodeUntilDone(archive); });
}

void PicturePrefetch::decodeUntilDone(const ResourceArchive& archive) {
    ThreadLogSilence quiet;
    // The atomic increment gives each index to one worker; the counter may run past the end.
    for (std::size_t i = next_++; i < pictures_.size(); i = next_++) {
        const PictureRequest& request = pictures_[i].request;
        PrefetchedPicture decoded;
        decoded.picture = archive.loadRgbaImage(request.path);
        if (decoded.picture && request.levels) decoded.levels = halvedLevels(*decoded.picture);
        // Set even when decoding failed, or take() would wait for ever.
        pictures_[i].promise.set_value(std::move(decoded));
    }
}

PicturePrefetch::~PicturePrefetch() {
    for (std::thread& worker : workers_) worker.join();
}

void startPicturePrefetch(const ResourceArchive& archive, std::vector<PictureRequest> requests) {
    endPicturePrefetch();
    picturePrefetch = new PicturePrefetch(archive, std::move(requests));
}

void endPicturePrefetch() {
    delete picturePrefetch;
    picturePrefetch = nullptr;
}

PrefetchedPicture PicturePrefetch::take(std::string_view path) {
    // get() leaves the future invalid, so a path requested twice yields its second entry on the
    // next call.
    for (Picture& picture : pictures_)
        if (picture.request.path == path && picture.decoded.valid()) return picture.decoded.get();
    return {};
}

}  // namespace mossbrick

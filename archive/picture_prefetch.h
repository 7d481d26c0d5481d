#pragma once
// Pictures decoded ahead of their use: start-up hands over the splash's
// picture and the pictures the first frame will upload as textures, worker
// threads read and decode them (and make their reduced copies for
// mipmapping) while the windows are being built, and the splash and the
// upload take each one when they get to it. Nothing is logged by the workers: a
// picture they could not read or decode is simply not handed over, and the upload then loads it
// itself with the usual lines in their usual order.
#include <atomic>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "archive/rgba_picture.h"

namespace mossbrick {

class ResourceArchive;

// A picture to decode ahead, with its halved levels when `levels` is set
// (a texture with mipmaps).
struct PictureRequest {
    std::string path;
    bool levels = false;
};

// A picture as loadRgbaImage makes it, with its halved levels when they
// were asked for.
struct PrefetchedPicture {
    std::optional<RgbaPicture> picture;  // none: not prefetched, taken, or failed
    std::vector<RgbaPicture> levels;
};

class PicturePrefetch {
  public:
    // Starts decoding every picture (archive paths as loadRgbaImage takes
    // them) in the order given, on a few worker threads. The archive must
    // outlive the prefetch.
    PicturePrefetch(const ResourceArchive& archive, std::vector<PictureRequest> requests);
    // Waits for the workers; pictures never taken go with them.
    ~PicturePrefetch();
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;

    // The decoded picture of `path`, waiting for it if need be. No picture
    // when the path was not handed over, was taken before, or failed.
    PrefetchedPicture take(std::string_view path);

  private:
    struct Picture {
        PictureRequest request;
        std::promise<PrefetchedPicture> promise;
        std::future<PrefetchedPicture> decoded;
    };
    void decodeUntilDone(const ResourceArchive& archive);

    // Made whole before the workers start; they only fill the promises.
    std::vector<Picture> pictures_;
    std::atomic<std::size_t> next_{0};
    std::vector<std::thread> workers_;
};

// The prefetch of the first frame's textures; null when there is none.
extern PicturePrefetch* picturePrefetch;
// Starts it (replacing any earlier one) and ends it once its pictures have
// been used.
void startPicturePrefetch(const ResourceArchive& archive, std::vector<PictureRequest> requests);
void endPicturePrefetch();

}  // namespace mossbrick

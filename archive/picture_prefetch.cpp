/*
 * Runs one asynchronous task per path; its future carries the decoded surface, and with it the
 * duty to free it, to whichever calls get() first, take() or the destructor.
 */
#include "archive/picture_prefetch.h"

#include <SDL.h>
#include <SDL_image.h>

#include "archive/resource_archive.h"
#include "common/log.h"

namespace mossbrick {

PicturePrefetch* picturePrefetch = nullptr;

PicturePrefetch::PicturePrefetch(const ResourceArchive& archive, std::vector<std::string> paths,
                                 bool levels) {
    // SDL_image sets its decoders up on first use; that must not happen on
    // several threads at once.
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
    for (std::string& path : paths) {
        Picture picture;
        // The task needs its own copy of path, since the string is moved into the record below
        // while the worker may still be reading it.
        picture.decoded = std::async(std::launch::async, [&archive, path, levels] {
            ThreadLogSilence quiet;
            PrefetchedPicture decoded;
            decoded.surface = archive.loadRgbaImage(path);
            if (decoded.surface && levels)
                decoded.levels =
                    halvedLevels(static_cast<const std::uint8_t*>(decoded.surface->pixels),
                                 decoded.surface->w, decoded.surface->h);
            return decoded;
        });
        picture.path = std::move(path);
        pictures_.push_back(std::move(picture));
    }
}

PicturePrefetch::~PicturePrefetch() {
    // get() waits for a running worker, so none is left using the archive afterwards; futures
    // already emptied by take() are skipped.
    for (Picture& picture : pictures_)
        if (picture.decoded.valid()) SDL_FreeSurface(picture.decoded.get().surface);
}

void startPicturePrefetch(const ResourceArchive& archive, std::vector<std::string> paths,
                          bool levels) {
    // Waits for an earlier prefetch's workers and frees its untaken surfaces before the pointer is
    // overwritten.
    endPicturePrefetch();
    picturePrefetch = new PicturePrefetch(archive, std::move(paths), levels);
}

void endPicturePrefetch() {
    delete picturePrefetch;
    picturePrefetch = nullptr;
}

PrefetchedPicture PicturePrefetch::take(std::string_view path) {
    // get() leaves the future invalid, so a path listed once is handed out once, and one listed
    // twice yields its second copy on the second call.
    for (Picture& picture : pictures_)
        if (picture.path == path && picture.decoded.valid()) return picture.decoded.get();
    return {};
}

}  // namespace mossbrick

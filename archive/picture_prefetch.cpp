#include "archive/picture_prefetch.h"

#include "archive/picture_levels.h"
#include "archive/resource_archive.h"
#include "common/log.h"

namespace mossbrick {

PicturePrefetch* picturePrefetch = nullptr;

PicturePrefetch::PicturePrefetch(const ResourceArchive& archive, std::vector<std::string> paths,
                                 bool levels) {
    for (std::string& path : paths) {
        Picture picture;
        picture.decoded = std::async(std::launch::async, [&archive, path, levels] {
            ThreadLogSilence quiet;
            PrefetchedPicture decoded;
            decoded.picture = archive.loadRgbaImage(path);
            if (decoded.picture && levels) decoded.levels = halvedLevels(*decoded.picture);
            return decoded;
        });
        picture.path = std::move(path);
        pictures_.push_back(std::move(picture));
    }
}

// The futures of std::async wait for their workers as they go.
PicturePrefetch::~PicturePrefetch() = default;

void startPicturePrefetch(const ResourceArchive& archive, std::vector<std::string> paths,
                          bool levels) {
    endPicturePrefetch();
    picturePrefetch = new PicturePrefetch(archive, std::move(paths), levels);
}

void endPicturePrefetch() {
    delete picturePrefetch;
    picturePrefetch = nullptr;
}

PrefetchedPicture PicturePrefetch::take(std::string_view path) {
    for (Picture& picture : pictures_)
        if (picture.path == path && picture.decoded.valid()) return picture.decoded.get();
    return {};
}

}  // namespace mossbrick

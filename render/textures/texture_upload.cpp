/*
 * Takes a picture from the prefetch when one is there, otherwise decodes it on the calling thread,
 * and hands it to OpenGL, its smaller levels likewise reused or made here.
 */
#include "render/textures/texture_upload.h"

#include <GL/gl.h>

#include "archive/picture_levels.h"
#include "archive/picture_prefetch.h"
#include "archive/resource_archive.h"
#include "common/log.h"

namespace mossbrick {

bool uploadTextureImage(const ResourceArchive& archive, std::string_view path, unsigned target,
                        bool withMipmaps) {
    PrefetchedPicture prefetched;
    if (picturePrefetch) prefetched = picturePrefetch->take(path);
    if (!prefetched.picture) prefetched.picture = archive.loadRgbaImage(path);
    if (!prefetched.picture) {
        logError("\n could not find texture in archive->");
        // False here means nothing was uploaded; the loop at the end returns it for an uploaded
        // picture with transparency.
        return false;
    }
    const RgbaPicture& picture = *prefetched.picture;
    // Rows of 4-byte pixels without padding suit the default unpack
    // alignment of 4.
    glTexImage2D(target, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.rgba.data());
    if (withMipmaps) {
        // The halved levels, usually made ahead on a worker thread.
        if (prefetched.levels.empty()) prefetched.levels = halvedLevels(picture);
        // Incremented before use, so the first halved picture becomes level 1 and level 0 keeps
        // the full size.
        GLint level = 0;
        for (const RgbaPicture& halved : prefetched.levels)
            glTexImage2D(target, ++level, GL_RGBA8, halved.width, halved.height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, halved.rgba.data());
    }
    // Alpha is each pixel's fourth byte, at offsets 3, 7, 11; a single 254 already makes the
    // picture not opaque.
    for (std::size_t alpha = 3; alpha < picture.rgba.size(); alpha += 4)
        if (picture.rgba[alpha] != 255) return false;
    return true;
}

}  // namespace mossbrick

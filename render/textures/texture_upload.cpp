#include "render/textures/texture_upload.h"

#include <GL/gl.h>
#include <SDL.h>

#include "archive/picture_levels.h"
#include "archive/picture_prefetch.h"
#include "archive/resource_archive.h"
#include "common/log.h"

namespace mossbrick {

void uploadTextureImage(const ResourceArchive& archive, std::string_view path, unsigned target,
                        bool withMipmaps) {
    PrefetchedPicture picture;
    if (picturePrefetch) picture = picturePrefetch->take(path);
    if (picture.surface == nullptr) picture.surface = archive.loadRgbaImage(path);
    SDL_Surface* surface = picture.surface;
    if (surface == nullptr) {
        logError("\n could not find texture in archive->");
        return;
    }
    // Rows of 4-byte pixels are always 4-byte aligned, so the pitch is the
    // width in bytes and the default unpack alignment fits.
    glTexImage2D(target, 0, GL_RGBA8, surface->w, surface->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 surface->pixels);
    if (withMipmaps) {
        // The halved levels, usually made ahead on a worker thread.
        if (picture.levels.empty())
            picture.levels = halvedLevels(static_cast<const std::uint8_t*>(surface->pixels),
                                          surface->w, surface->h);
        GLint level = 0;
        for (const PictureLevel& halved : picture.levels)
            glTexImage2D(target, ++level, GL_RGBA8, halved.width, halved.height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, halved.rgba.data());
    }
    SDL_FreeSurface(surface);
}

}  // namespace mossbrick

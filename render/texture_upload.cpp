#include "render/texture_upload.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>

#include "archive/resource_archive.h"
#include "common/log.h"
#include "options/options.h"

namespace mossbrick {

void uploadTextureImage(const ResourceArchive& archive, std::string_view path, unsigned target) {
    SDL_Surface* surface = archive.loadRgbaImage(path);
    if (surface == nullptr) {
        logError("\n could not find texture in archive->");
        return;
    }
    // Rows of 4-byte pixels are always 4-byte aligned, so the pitch is the
    // width in bytes and the default unpack alignment fits.
    if (options.enable_mipmapping) {
        gluBuild2DMipmaps(target, GL_RGBA8, surface->w, surface->h, GL_RGBA, GL_UNSIGNED_BYTE,
                          surface->pixels);
    } else {
        glTexImage2D(target, 0, GL_RGBA8, surface->w, surface->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     surface->pixels);
    }
    SDL_FreeSurface(surface);
}

}  // namespace mossbrick

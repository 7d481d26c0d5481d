#include "ui/widget_image.h"

#include <FL/Fl_RGB_Image.H>
#include <SDL.h>

#include <cstring>

#include "archive/resource_archive.h"

namespace mossbrick {

Fl_RGB_Image* loadWidgetImage(const ResourceArchive& archive, std::string_view path) {
    SDL_Surface* surface = archive.loadRgbaImage(path);
    if (surface == nullptr) return nullptr;
    // The image keeps its own copy of the pixels (freed with the image), so
    // no surface has to outlive the call.
    const int rowBytes = surface->w * 4;
    auto* pixels = new uchar[static_cast<std::size_t>(rowBytes) * surface->h];
    for (int row = 0; row < surface->h; ++row) {
        std::memcpy(pixels + static_cast<std::size_t>(row) * rowBytes,
                    static_cast<const uchar*>(surface->pixels) +
                        static_cast<std::size_t>(row) * surface->pitch,
                    rowBytes);
    }
    auto* image = new Fl_RGB_Image(pixels, surface->w, surface->h, 4, 0);
    image->alloc_array = 1;
    SDL_FreeSurface(surface);
    return image;
}

}  // namespace mossbrick

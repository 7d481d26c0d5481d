#include "ui/widget_image.h"

#include <FL/Fl_RGB_Image.H>

#include <algorithm>

#include "archive/picture_prefetch.h"
#include "archive/resource_archive.h"

namespace mossbrick {

Fl_RGB_Image* loadWidgetImage(const ResourceArchive& archive, std::string_view path) {
    // The splash's picture is decoded ahead, on the prefetch's threads.
    std::optional<RgbaPicture> picture;
    if (picturePrefetch) picture = picturePrefetch->take(path).picture;
    if (!picture) picture = archive.loadRgbaImage(path);
    if (!picture) return nullptr;
    // The image keeps its own copy of the pixels (freed with the image with
    // delete[], which the toolkit's alloc_array asks for).
    auto* pixels = new uchar[picture->rgba.size()];
    std::copy(picture->rgba.begin(), picture->rgba.end(), pixels);
    auto* image = new Fl_RGB_Image(pixels, picture->width, picture->height, 4, 0);
    image->alloc_array = 1;
    return image;
}

}  // namespace mossbrick

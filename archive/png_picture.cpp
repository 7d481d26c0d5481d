#include "archive/png_picture.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace mossbrick {
namespace {

struct MemoryReader {
    const png_byte* data;
    std::size_t size;
    std::size_t at = 0;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (length > reader->size - reader->at) png_error(png, "cut short");
    std::memcpy(out, reader->data + reader->at, length);
    reader->at += length;
}

// libpng's own error handler prints the message to stderr; this one only
// leaves through the jump buffer that readPng set.
[[noreturn]] void leaveOnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void ignoreWarning(png_structp, png_const_charp) {}

// The transformations that make R, G, B, A bytes of every colour type, as
// SDL2_image's PNG reader and its conversion to RGBA32 made them: 16-bit
// channels keep their high byte, palettes and grey below 8 bits are
// expanded, a tRNS chunk becomes the alpha channel, grey becomes R = G = B,
// a picture without alpha gets 255. No gamma correction.
// libpng may jump out of this function at any call, so it keeps nothing
// that has a destructor.
void decodeRows(png_structp png, png_infop info, MemoryReader& reader, RgbaPicture& picture) {
    png_set_read_fn(png, &reader, readFromMemory);
    png_read_info(png, info);
    const png_byte colourType = png_get_color_type(png, info);
    png_set_strip_16(png);
    png_set_packing(png);
    png_set_expand(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    if (png_get_rowbytes(png, info) != rowBytes) png_error(png, "not 8-bit RGBA after all");
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.rgba.resize(rowBytes * height);
    // An interlaced picture comes in passes that each add to the rows.
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 row = 0; row < height; ++row)
            png_read_row(png, picture.rgba.data() + row * rowBytes, nullptr);
    // What follows the pixels (text, time, IEND) is not read: the archive's
    // chunk walk has seen that it is there.
}

// Holds the jump buffer libpng's errors come back to.
bool readPng(png_structp png, png_infop info, MemoryReader& reader, RgbaPicture& picture) {
    if (setjmp(png_jmpbuf(png))) return false;
    decodeRows(png, info, reader, picture);
    return true;
}

}  // namespace

std::optional<RgbaPicture> decodePng(std::string_view bytes) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, leaveOnError, ignoreWarning);
    if (png == nullptr) return std::nullopt;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return std::nullopt;
    }
    MemoryReader reader{reinterpret_cast<const png_byte*>(bytes.data()), bytes.size()};
    RgbaPicture picture;
    const bool read = readPng(png, info, reader, picture);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!read) return std::nullopt;
    return picture;
}

}  // namespace mossbrick

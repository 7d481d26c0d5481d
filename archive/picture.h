#pragma once
// Decoding the archive's pictures. The archive holds PNG and JPEG only, so
// only those two are decoded, chosen by their signature: SDL2_image would
// otherwise try every format it knows on any bytes (its SVG reader leaks,
// its TGA reader takes anything for a picture and asked for 2.4 GB from a
// 657-byte file). The size in the header is checked before decoding.
#include <string_view>

struct SDL_Surface;

namespace mossbrick {

// The largest picture decoded, per side and in pixels (64 MB as RGBA). The
// game's largest picture is 600 x 440.
constexpr int kLargestPictureSide = 4096;
constexpr long kLargestPicturePixels = 4096L * 4096L;

// Decodes a PNG or JPEG into a software surface whose pixels are the bytes
// R, G, B, A in memory, rows top to bottom; the caller frees it with
// SDL_FreeSurface. Null for any other format, a header that cannot be
// read, a picture above the limits or one without pixels; the last two are
// logged to the error log with `name`.
SDL_Surface* decodeRgbaPicture(std::string_view bytes, std::string_view name);

}  // namespace mossbrick

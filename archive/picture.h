#pragma once
// Decoding the archive's pictures. The archive holds PNG and JPEG only, so
// only those two are decoded, chosen by their signature; any other bytes are
// no picture. The size in the header is checked before decoding, and the
// decoders (libpng, libjpeg) never print, exit or jump past their caller: a
// damaged or cut picture is no picture.
#include <optional>
#include <string_view>

#include "archive/rgba_picture.h"

namespace mossbrick {

// The largest picture decoded, per side and in pixels (64 MB as RGBA). The
// game's largest picture is 600 x 440.
constexpr int kLargestPictureSide = 4096;
constexpr long kLargestPicturePixels = 4096L * 4096L;

// Decodes a PNG or JPEG. Nothing for any other format, a header that
// cannot be read, a picture above the limits or without pixels (these two
// logged to the error log with `name`), a damaged or cut one, or one whose
// decoded size is not the header's.
std::optional<RgbaPicture> decodeRgbaPicture(std::string_view bytes, std::string_view name);

}  // namespace mossbrick

#pragma once
// JPEG pictures through libjpeg, as R, G, B, A bytes (A always 255).
#include <optional>
#include <string_view>

#include "archive/rgba_picture.h"

namespace mossbrick {

// Nothing when libjpeg refuses the bytes or finds them damaged or cut; it
// prints nothing either way.
std::optional<RgbaPicture> decodeJpeg(std::string_view bytes);

}  // namespace mossbrick

#pragma once
// PNG pictures through libpng, every colour type as R, G, B, A bytes.
#include <optional>
#include <string_view>

#include "archive/rgba_picture.h"

namespace mossbrick {

// Nothing when libpng refuses the bytes; it prints nothing either way.
std::optional<RgbaPicture> decodePng(std::string_view bytes);

}  // namespace mossbrick

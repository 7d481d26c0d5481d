// Pictures as a damaged or hostile archive member may hold them: decoded
// the way the archive decodes them, and every pixel of the result read.
#include <string_view>

#include "archive/picture.h"
#include "common/log.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mossbrick::LogCapture quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<mossbrick::RgbaPicture> picture =
        mossbrick::decodeRgbaPicture(bytes, "data/fuzz.png");
    if (!picture) return 0;
    FUZZ_CHECK(picture->width > 0 && picture->height > 0);
    FUZZ_CHECK(picture->width <= mossbrick::kLargestPictureSide);
    FUZZ_CHECK(picture->height <= mossbrick::kLargestPictureSide);
    FUZZ_CHECK(picture->rgba.size() ==
               static_cast<std::size_t>(picture->width) * picture->height * 4);
    unsigned sum = 0;
    for (std::uint8_t byte : picture->rgba) sum += byte;
    return sum == 0xffffffffu;  // keeps the reads; libFuzzer ignores the value
}

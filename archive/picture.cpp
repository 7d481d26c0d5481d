#include "archive/picture.h"

#include <cstdint>
#include <string>

#include "archive/jpeg_picture.h"
#include "archive/png_picture.h"
#include "common/log.h"

namespace mossbrick {
namespace {

enum class Format { kPng, kJpeg };

struct Header {
    Format format;
    long width = 0, height = 0;
};

std::uint32_t be16(const unsigned char* p) {
    return (p[0] << 8) | p[1];
}
std::uint32_t be32(const unsigned char* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// A PNG starts with its signature and the IHDR chunk: width and height.
// Every chunk up to IEND must lie inside the bytes: libpng skips a chunk it
// does not want by reading its claimed length, so a chunk claiming 2 GB
// kept libpng busy for minutes behind a reader that did not stop it at the
// end of the bytes.
std::optional<Header> pngHeader(std::string_view bytes) {
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR")
        return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t at = 8;;) {
        if (bytes.size() - at < 12) return std::nullopt;  // cut off before IEND
        const std::uint32_t length = be32(p + at);
        if (length > bytes.size() - at - 12) return std::nullopt;
        if (bytes.substr(at + 4, 4) == "IEND") break;
        at += 12 + length;
    }
    return Header{Format::kPng, static_cast<long>(be32(p + 16)), static_cast<long>(be32(p + 20))};
}

// A JPEG starts with SOI; its size is in the first start-of-frame segment,
// which must come before the scan.
std::optional<Header> jpegHeader(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    if (size < 4 || p[0] != 0xff || p[1] != 0xd8 || p[2] != 0xff) return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= size) {
        if (p[at] != 0xff) return std::nullopt;
        const unsigned marker = p[at + 1];
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // no length
            at += 2;
            continue;
        }
        if (marker == 0xda || marker == 0xd9) return std::nullopt;  // scan or end first
        const std::size_t length = be16(p + at + 2);
        if (length < 2) return std::nullopt;
        const bool startOfFrame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (startOfFrame) {
            if (at + 9 > size) return std::nullopt;
            // Precision, then height before width.
            return Header{Format::kJpeg, static_cast<long>(be16(p + at + 7)),
                          static_cast<long>(be16(p + at + 5))};
        }
        at += 2 + length;
    }
    return std::nullopt;
}

void logNoPixels(std::string_view name) {
    logError("\n picture " + std::string(name) + " has no pixels; not loaded.");
}

}  // namespace

std::optional<RgbaPicture> decodeRgbaPicture(std::string_view bytes, std::string_view name) {
    std::optional<Header> header = pngHeader(bytes);
    if (!header) header = jpegHeader(bytes);
    if (!header) return std::nullopt;
    if (header->width <= 0 || header->height <= 0) {
        logNoPixels(name);
        return std::nullopt;
    }
    if (header->width > kLargestPictureSide || header->height > kLargestPictureSide ||
        header->width * header->height > kLargestPicturePixels) {
        logError("\n picture " + std::string(name) + " is " + std::to_string(header->width) +
                 " x " + std::to_string(header->height) + " pixels, more than " +
                 std::to_string(kLargestPictureSide) + " x " + std::to_string(kLargestPictureSide) +
                 "; not loaded.");
        return std::nullopt;
    }

    std::optional<RgbaPicture> decoded =
        header->format == Format::kPng ? decodePng(bytes) : decodeJpeg(bytes);
    if (!decoded) return std::nullopt;
    // The decoder must have made the picture the header announced: anything
    // else was not checked against the limits.
    if (decoded->width <= 0 || decoded->height <= 0) {
        logNoPixels(name);
        return std::nullopt;
    }
    if (decoded->width != header->width || decoded->height != header->height) return std::nullopt;
    return decoded;
}

}  // namespace mossbrick

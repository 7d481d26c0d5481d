// The archive's decoders against SDL2_image, which decoded the game's
// pictures before them: every picture of the game's archive comes out byte
// for byte as SDL2_image and its conversion to RGBA32 made it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <physfs.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "archive/picture.h"
#include "archive/resource_archive.h"
#include "common/log.h"
#include "tests/support/picture_files.h"

namespace mossbrick {
namespace {

// R, G, B, A bytes as SDL2_image decodes `bytes`; nothing when it cannot.
std::optional<RgbaPicture> decodedBySdlImage(const std::string& bytes) {
    // The stream reads straight from `bytes` without copying them, so the string must outlive it.
    // The 1 passed to IMG_Load_RW hands the stream over, and it is closed whether or not decoding
    // succeeds.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = IMG_Load_RW(stream, 1);
    if (decoded == nullptr) return std::nullopt;
    // RGBA32 names the byte order in memory, R first, on little- and big-endian machines alike.
    // The conversion makes a new surface, so the decoded one can go at once, even when the
    // conversion failed.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (rgba == nullptr) return std::nullopt;
    RgbaPicture picture{rgba->w, rgba->h, {}};
    for (int row = 0; row < rgba->h; ++row) {
        // `pitch` is the distance between rows in bytes and may exceed width * 4. Copying row by
        // row leaves such padding out, so the result is packed like the picture it is compared
        // with.
        const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch;
        picture.rgba.insert(picture.rgba.end(), p, p + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return picture;
}

// How many bytes differ, and where the first one is.
std::string comparison(const RgbaPicture& ours, const RgbaPicture& theirs) {
    // The sizes have to match before the loop below, which indexes both pictures with one counter
    // that is bounded by our picture alone.
    if (ours.width != theirs.width || ours.height != theirs.height)
        return "sizes " + std::to_string(ours.width) + " x " + std::to_string(ours.height) +
               " and " + std::to_string(theirs.width) + " x " + std::to_string(theirs.height);
    std::size_t differing = 0, first = 0;
    // `differing++` runs only for a byte that differs, because && stops before it otherwise. It is
    // 0 just once, at the first difference, and that index is kept in `first`.
    for (std::size_t i = 0; i < ours.rgba.size(); ++i)
        if (ours.rgba[i] != theirs.rgba[i] && differing++ == 0) first = i;
    if (differing == 0) return "same";
    // Four bytes make a pixel: in a picture 13 pixels wide a first difference at byte 54 is
    // reported as pixel 13, channel 2, the blue of the second row's first pixel.
    return std::to_string(differing) + " bytes differ, the first at pixel " +
           std::to_string(first / 4) + " channel " + std::to_string(first % 4) + ": " +
           std::to_string(ours.rgba[first]) + " against " + std::to_string(theirs.rgba[first]);
}

// Every PNG and JPEG member below `folder`.
void collectPictures(const std::string& folder, std::vector<std::string>& paths) {
    // PhysFS returns a list that ends with a null pointer and belongs to the caller. Each level of
    // the recursion holds its own list and frees it after its loop.
    char** names = PHYSFS_enumerateFiles(folder.c_str());
    for (char** name = names; *name != nullptr; ++name) {
        // The list holds bare names without their folder, so the path is joined here for the stat
        // call, the recursion and the later readFile.
        const std::string path = folder + "/" + *name;
        PHYSFS_Stat stat;
        // The directory test comes first, so a folder whose name ends in .png is walked and not
        // taken for a picture. The endings are compared with their case: a member ending in .PNG
        // is not collected.
        if (PHYSFS_stat(path.c_str(), &stat) && stat.filetype == PHYSFS_FILETYPE_DIRECTORY)
            collectPictures(path, paths);
        else if (path.ends_with(".png") || path.ends_with(".jpg"))
            paths.push_back(path);
    }
    PHYSFS_freeList(names);
}

TEST(SdlImageAgreement, EveryPictureOfTheGamesArchiveDecodesAsSdlImageDecodedIt) {
    // This program carries the game's archive, as the game does.
    ResourceArchive archive("", "/proc/self/exe");
    std::vector<std::string> paths;
    // collectPictures asks PhysFS directly and not through `archive`, so the archive object has to
    // be constructed before this call.
    collectPictures("data", paths);
    int jpegs = 0, pngs = 0;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        std::string bytes;
        // An unreadable or undecodable picture ends the test here, since nothing is left to
        // compare. Differing pixels are only an EXPECT further down, so one run reports every
        // picture that differs.
        ASSERT_TRUE(archive.readFile(path, bytes));
        const std::optional<RgbaPicture> ours = decodeRgbaPicture(bytes, path);
        const std::optional<RgbaPicture> theirs = decodedBySdlImage(bytes);
        ASSERT_TRUE(ours.has_value());
        ASSERT_TRUE(theirs.has_value()) << IMG_GetError();
        EXPECT_EQ(comparison(*ours, *theirs), "same");
        ++(path.ends_with(".png") ? pngs : jpegs);
    }
    // The game's pictures: the textures, the sky, the windows' pictures.
    EXPECT_GE(jpegs, 15);
    // With an empty path list the loop would compare nothing and still pass. The lower bounds on
    // both counts make the test fail then.
    EXPECT_GE(pngs, 3);
}

// Bytes that look like nothing in particular, the same on every run.
std::vector<std::uint8_t> noise(std::size_t count, unsigned seed) {
    std::vector<std::uint8_t> bytes(count);
    for (std::uint8_t& byte : bytes) {
        // Unsigned arithmetic wraps modulo 2^32, so the sequence is the same on every platform.
        // The byte comes from bits 16 to 23, as the lowest bits of such a generator repeat
        // quickly: seed 1 becomes 1103527590, and its first byte is 198.
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(seed >> 16);
    }
    return bytes;
}

// A 13 x 7 PNG (odd sizes, rows that do not end on a byte below 8 bits).
testing::PngFile png(int colourType, int bitDepth, unsigned seed) {
    testing::PngFile file;
    file.width = 13;
    file.height = 7;
    file.colourType = colourType;
    file.bitDepth = bitDepth;
    const int channels = colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_PALETTE
                             ? 1
                         : colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                         : colourType == PNG_COLOR_TYPE_RGB        ? 3
                                                                   : 4;
    // Rounds each row up to whole bytes: 13 grey pixels of 1 bit need 13 bits and get 2 bytes,
    // while 13 RGB pixels of 16 bits fill exactly 78.
    const std::size_t rowBytes =
        (static_cast<std::size_t>(file.width) * channels * bitDepth + 7) / 8;
    file.rows = noise(rowBytes * file.height, seed);
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        // Three bytes for each of the 2^bitDepth entries, so 4 bits give 48 bytes and 16 colours.
        // With a full palette every index that the random rows can contain has a colour.
        const std::vector<std::uint8_t> colours = noise(3 << bitDepth, seed + 1);
        for (std::size_t i = 0; i < colours.size(); i += 3)
            file.palette.push_back({colours[i], colours[i + 1], colours[i + 2]});
    }
    return file;
}

TEST(SdlImageAgreement, PngsOfEveryLayout) {
    struct Case {
        const char* name;
        testing::PngFile file;
    };
    std::vector<Case> cases;
    for (int depth : {1, 2, 4, 8, 16})
        cases.push_back({"grey", png(PNG_COLOR_TYPE_GRAY, depth, depth)});
    // PNG allows these three colour types at 8 and 16 bits only, and palettes at no more than 8.
    // The offsets added to `depth` give each case's rows a seed of their own.
    for (int depth : {8, 16}) {
        cases.push_back({"grey and alpha", png(PNG_COLOR_TYPE_GRAY_ALPHA, depth, 20 + depth)});
        cases.push_back({"RGB", png(PNG_COLOR_TYPE_RGB, depth, 40 + depth)});
        cases.push_back({"RGBA", png(PNG_COLOR_TYPE_RGB_ALPHA, depth, 60 + depth)});
    }
    for (int depth : {1, 2, 4, 8})
        cases.push_back({"palette", png(PNG_COLOR_TYPE_PALETTE, depth, 80 + depth)});
    {
        Case c{"palette, translucent entries", png(PNG_COLOR_TYPE_PALETTE, 4, 90)};
        // Five alphas for sixteen entries: PNG treats the entries past the end of the list as
        // opaque. The values mix fully, partly and not transparent.
        c.file.paletteAlpha = {0, 128, 255, 7, 0};
        cases.push_back(c);
        Case one{"palette, one entry transparent", png(PNG_COLOR_TYPE_PALETTE, 4, 91)};
        one.file.paletteAlpha = {255, 255, 0};
        cases.push_back(one);
        Case rgb{"RGB, one colour transparent", png(PNG_COLOR_TYPE_RGB, 8, 93)};
        // The key is the first pixel's own colour, three bytes at 8 bits, so at least one pixel is
        // transparent. The fields are index, red, green, blue and grey.
        rgb.file.keyColour =
            png_color_16{0, rgb.file.rows[0], rgb.file.rows[1], rgb.file.rows[2], 0};
        cases.push_back(rgb);
        Case interlaced{"RGBA interlaced", png(PNG_COLOR_TYPE_RGB_ALPHA, 8, 94)};
        interlaced.file.interlaced = true;
        cases.push_back(interlaced);
        Case palette{"palette interlaced", png(PNG_COLOR_TYPE_PALETTE, 2, 95)};
        // Interlacing packs each pass separately. The first pass takes columns 0 and 8 of the 13,
        // two pixels of 2 bits, so its row fills only half a byte.
        palette.file.interlaced = true;
        cases.push_back(palette);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(c.file.bitDepth) + " bits");
        const std::string bytes = testing::encodePng(c.file);
        const std::optional<RgbaPicture> ours = decodeRgbaPicture(bytes, "data/case.png");
        const std::optional<RgbaPicture> theirs = decodedBySdlImage(bytes);
        ASSERT_TRUE(ours.has_value());
        ASSERT_TRUE(theirs.has_value()) << IMG_GetError();
        EXPECT_EQ(comparison(*ours, *theirs), "same");
    }
}

// SDL2_image read a grey picture with one transparent value as if it had
// no alpha and gave wrong bytes; such a picture now comes out right. The
// archive has none.
TEST(SdlImageAgreement, GreyWithATransparentValueIsDecodedRight) {
    testing::PngFile file = png(PNG_COLOR_TYPE_GRAY, 8, 92);
    // At 8 bits grey a byte is a pixel, so the key is the first pixel's value and occurs at least
    // once. The loop below can also take `rows` as one value per pixel.
    const std::uint8_t key = file.rows[0];
    file.keyColour = png_color_16{0, 0, 0, 0, key};
    const std::optional<RgbaPicture> ours = decodeRgbaPicture(testing::encodePng(file), "grey.png");
    ASSERT_TRUE(ours.has_value());
    // The expected picture is built by hand because SDL2_image cannot serve as the model here. A
    // pixel equal to the key keeps its grey and loses only its alpha: with key 50, grey 50 becomes
    // 50, 50, 50, 0.
    RgbaPicture expected{file.width, file.height, {}};
    for (std::uint8_t grey : file.rows)
        expected.rgba.insert(expected.rgba.end(),
                             {grey, grey, grey, static_cast<std::uint8_t>(grey == key ? 0 : 255)});
    EXPECT_EQ(comparison(*ours, expected), "same");
}

TEST(SdlImageAgreement, JpegsOfEveryLayout) {
    struct Case {
        const char* name;
        int components;
        bool subsampled, progressive;
    } cases[] = {
        {"grey", 1, false, false},
        {"colour, halved", 3, true, false},
        {"colour, full", 3, false, false},
        {"colour, halved, progressive", 3, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::JpegFile file;
        // Neither side is a multiple of 8 or 16, so the blocks at the right and bottom edges are
        // only partly visible. With colour halved both ways, 37 x 21 leaves 19 x 11 colour
        // samples.
        file.width = 37;
        file.height = 21;
        file.components = c.components;
        file.subsampled = c.subsampled;
        file.progressive = c.progressive;
        // Smooth gradients with some noise, as the game's pictures have.
        const std::vector<std::uint8_t> grain = noise(37 * 21 * 3, 7);
        // The grain adds 0 to 31, and the cast keeps the sum modulo 256: x 36, y 20, k 2 with
        // grain 31 gives 331, stored as 75. So the gradients also contain a few hard edges. The 37
        // in the index has to match file.width.
        for (int y = 0; y < file.height; ++y)
            for (int x = 0; x < file.width; ++x)
                for (int k = 0; k < c.components; ++k)
                    file.samples.push_back(static_cast<std::uint8_t>(
                        x * 5 + y * 3 * k + grain[(y * 37 + x) * 3 + k] / 8));
        const std::string bytes = testing::encodeJpeg(file);
        const std::optional<RgbaPicture> ours = decodeRgbaPicture(bytes, "data/case.jpg");
        // JPEG is lossy, so `file.samples` cannot tell what the right output is. The two decoders
        // are held against each other instead.
        const std::optional<RgbaPicture> theirs = decodedBySdlImage(bytes);
        ASSERT_TRUE(ours.has_value());
        ASSERT_TRUE(theirs.has_value()) << IMG_GetError();
        EXPECT_EQ(comparison(*ours, *theirs), "same");
    }
}

}  // namespace
}  // namespace mossbrick

/*
 * Checks that halving a picture gives a chain of ever smaller ones ending at a single pixel, and
 * that the prefetch hands over the same pixels and levels as a direct decode. The first test feeds
 * hand-made pixels to the halving; the second opens a small ZIP and compares each take with the
 * archive's own result. One log capture spans the second test, so the checks for silence have to
 * come before the direct load that writes an error.
 */
#include "archive/picture_prefetch.h"

#include <gtest/gtest.h>

#include <vector>

#include "archive/picture_levels.h"
#include "common/log.h"
#include "tests/support/archive_fixture.h"

namespace mossbrick {
namespace {

using testing::ArchiveFixture;

TEST(PictureLevels, HalveDownToOnePixelWithRoundedMeans) {
    // 4 x 2: two 2 x 2 blocks, then one pixel; every channel the same.
    const std::uint8_t grey[8] = {0, 1, 2, 3, 10, 20, 30, 255};
    std::vector<std::uint8_t> rgba;
    for (std::uint8_t g : grey)
        for (int k = 0; k < 4; ++k) rgba.push_back(g);
    // Rows: 0 1 2 3 / 10 20 30 255.
    const std::vector<RgbaPicture> levels = halvedLevels({4, 2, rgba});
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].width, 2);
    EXPECT_EQ(levels[0].height, 1);
    // The + 2 rounds the mean of four: 0 + 1 + 10 + 20 + 2 is 33, which gives 8, where 31 would be
    // cut to 7. The second texel starts at byte 4 and gives 292 / 4 = 73.
    EXPECT_EQ(levels[0].rgba[0], (0 + 1 + 10 + 20 + 2) / 4);
    EXPECT_EQ(levels[0].rgba[4], (2 + 3 + 30 + 255 + 2) / 4);
    EXPECT_EQ(levels[1].width, 1);
    EXPECT_EQ(levels[1].height, 1);
    // With one row left, each texel counts twice: (16 + 146 + 2) / 4 = 41. Index 3 is alpha,
    // averaged like the colours.
    EXPECT_EQ(levels[1].rgba[3], (levels[0].rgba[3] * 2 + levels[0].rgba[7] * 2 + 2) / 4);

    // The source itself is not in the count: 1 x 8 gives heights 4, 2 and 1 while the width stays
    // 1, and 1 x 1 gives an empty chain.
    struct Size {
        int w, h;
        std::size_t levels;
    } sizes[] = {{512, 512, 9}, {256, 128, 8}, {1, 8, 3}, {1, 1, 0}};
    for (Size s : sizes) {
        const RgbaPicture flat{
            s.w, s.h, std::vector<std::uint8_t>(static_cast<std::size_t>(s.w) * s.h * 4, 7)};
        const auto chain = halvedLevels(flat);
        EXPECT_EQ(chain.size(), s.levels) << s.w << " x " << s.h;
        if (!chain.empty()) {
            EXPECT_EQ(chain.back().width * chain.back().height, 1);
            EXPECT_EQ(chain.back().rgba[0], 7) << "a flat picture stays flat";
        }
    }
}

TEST_F(ArchiveFixture, PrefetchHandsOverWhatTheArchiveDecodesOnceAndSilently) {
    testing::ZipWriter zip;
    zip.add("data/one.png", testing::smallPng());
    // A JPEG whose frame claims 5000 x 1 pixels: refused with a log line.
    const char huge[] = "\xff\xd8\xff\xc0\x00\x11\x08\x00\x01\x13\x88\x03\x01\x11\x00";
    zip.add("data/broken.png", std::string(huge, sizeof huge - 1));
    ResourceArchive& archive = open(zip);

    LogCapture logs;
    PicturePrefetch prefetch(
        archive, {{"data/one.png", true}, {"data/broken.png", true}, {"data/missing.png", true}});
    PrefetchedPicture one = prefetch.take("data/one.png");
    ASSERT_TRUE(one.picture.has_value());
    const std::optional<RgbaPicture> direct = archive.loadRgbaImage("data/one.png");
    ASSERT_TRUE(direct.has_value());
    EXPECT_EQ(one.picture->rgba, direct->rgba);
    ASSERT_EQ(one.levels.size(), 1u);
    EXPECT_EQ(one.levels[0].rgba, halvedLevels(*direct)[0].rgba);

    // A second take, a failed decode, a missing member and a path never asked for all look the
    // same to the caller: no picture.
    EXPECT_FALSE(prefetch.take("data/one.png").picture) << "handed over once";
    EXPECT_FALSE(prefetch.take("data/broken.png").picture);
    EXPECT_FALSE(prefetch.take("data/missing.png").picture);
    EXPECT_FALSE(prefetch.take("data/never_asked.png").picture);
    EXPECT_EQ(logs.error(), "") << "failures are left to the upload to report";
    EXPECT_EQ(logs.console(), "");
    EXPECT_FALSE(archive.loadRgbaImage("data/broken.png"));
    EXPECT_NE(logs.error(), "") << "which reports them as ever";

    // Without levels asked for, none are made.
    PicturePrefetch plain(archive, {{"data/one.png", false}});
    PrefetchedPicture bare = plain.take("data/one.png");
    ASSERT_TRUE(bare.picture.has_value());
    EXPECT_TRUE(bare.levels.empty());
}

}  // namespace
}  // namespace mossbrick

// Archive pictures as toolkit images.
#include "ui/widget_image.h"
#include "tests/support/archive_fixture.h"

#include <FL/Fl_RGB_Image.H>  // after GoogleTest: it brings X11's macros

namespace mossbrick {
namespace {

using testing::ArchiveFixture;
using testing::smallPng;
using testing::ZipWriter;

using WidgetImage = ArchiveFixture;

// The loader hands over ownership, so the test keeps the image in a unique_ptr.
TEST_F(WidgetImage, CopiesTheRgbaPixelsTopRowFirst) {
    ZipWriter zip;
    zip.add("data/small.png", smallPng());
    ResourceArchive& archive = open(zip);
    std::unique_ptr<Fl_RGB_Image> image(loadWidgetImage(archive, "data/small.png"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w(), 2);
    EXPECT_EQ(image->h(), 2);
    EXPECT_EQ(image->d(), 4);
    // Pixel data comes as plain char, which may be signed, and an alpha of 128 would then read as
    // -128. Byte 12 is the red of the bottom right pixel: (1 * 2 + 1) * 4.
    const auto* wp = reinterpret_cast<const unsigned char*>(image->data()[0]);
    EXPECT_EQ(wp[12], 10);
    EXPECT_EQ(wp[15], 128);
}

// Both failures give a null pointer and no exception, whether the entry exists but does not decode
// or is not in the archive.
TEST_F(WidgetImage, UndecodableOrMissingIsNoPicture) {
    ZipWriter zip;
    zip.add("data/snail_speed.jpg", "this is not a picture at all");
    ResourceArchive& archive = open(zip);
    EXPECT_EQ(loadWidgetImage(archive, "data/snail_speed.jpg"), nullptr);
    EXPECT_EQ(loadWidgetImage(archive, "data/not_there.jpg"), nullptr);
}

}  // namespace
}  // namespace mossbrick

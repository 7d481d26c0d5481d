#pragma once
// A GL context of Size x Size pixels shared by the tests of one suite. The
// tests run inside an X server of their own, so a missing display is a
// failure, not a reason to skip.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/gl/gl_context_objects.h"
#include "tests/support/showcase_frame.h"

namespace mossbrick {

template <int Size>
class SizedGlCanvasSuite : public ::testing::Test {
  public:
    static constexpr int kSize = Size;

  protected:
    static void SetUpTestSuite() { canvas_ = new GlxCanvas(kSize, kSize); }
    static void TearDownTestSuite() {
        delete canvas_;
        canvas_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(canvas_->valid()) << "no X display with GL (run under tests/gui/with_xvfb.sh)";
    }
    void TearDown() override { gl_.deleteAll(); }

    // With RENDER_SHOTS set to a folder, a frame read back from the canvas
    // is kept there as <name>.ppm to be looked at.
    static void keepShot(const std::vector<std::uint8_t>& pixels, const std::string& name) {
        const char* folder = std::getenv("RENDER_SHOTS");
        if (!folder) return;
        const std::string path = std::string(folder) + "/" + name + ".ppm";
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) return;
        std::fprintf(file, "P6 %d %d 255\n", kSize, kSize);
        for (int row = kSize - 1; row >= 0; --row)
            std::fwrite(&pixels[static_cast<std::size_t>(row) * kSize * 3], 1, kSize * 3, file);
        std::fclose(file);
    }

    static inline GlxCanvas* canvas_ = nullptr;
    // What each test makes in the canvas' context: no pictures unless the
    // test loads them, so every block and border is untextured.
    GlContextObjects gl_;
};

using GlCanvasSuite = SizedGlCanvasSuite<256>;

}  // namespace mossbrick

#pragma once
// The effects' fixture: a GL context (Xvfb in the test run) prepared like the
// frame, without lighting or generated texture coordinates, and the pixels
// read back counted by colour.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "common/log.h"
#include "options/options.h"
#include "tests/render/gl_canvas_suite.h"
#include "tests/support/showcase_frame.h"

namespace mossbrick::testing {

inline constexpr int kSize = GlCanvasSuite::kSize;

struct Counts {
    int red = 0, green = 0, blue = 0, white = 0;
};
inline Counts countColours(const std::vector<std::uint8_t>& pixels, int x0 = 0, int x1 = kSize) {
    Counts c;
    for (int y = 0; y < kSize; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * kSize + x) * 3];
            c.red += p[0] > 150 && p[1] < 100 && p[2] < 100;
            c.green += p[1] > 150 && p[0] < 100 && p[2] < 100;
            c.blue += p[2] > 150 && p[0] < 100 && p[1] < 100;
            c.white += p[0] > 200 && p[1] > 200 && p[2] > 200;
        }
    return c;
}

class EffectFrames : public GlCanvasSuite {
  protected:
    void SetUp() override {
        GlCanvasSuite::SetUp();
        saved_ = options;
        options.lighting = false;
        prepareShowcaseFrame(kSize, kSize);
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
    }
    void TearDown() override {
        options = saved_;
        GlCanvasSuite::TearDown();
    }

    // A plain orthographic view of the canvas in pixels.
    static void pixelView() {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kSize, 0, kSize, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    LogCapture logs;

  private:
    Options saved_;
};

}  // namespace mossbrick::testing

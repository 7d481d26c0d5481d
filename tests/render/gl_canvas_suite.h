#pragma once
// A GL context of 256 x 256 pixels shared by the tests of one suite. The
// tests run inside an X server of their own, so a missing display is a
// failure, not a reason to skip.
#include <gtest/gtest.h>

#include "tests/support/showcase_frame.h"

namespace mossbrick {

class GlCanvasSuite : public ::testing::Test {
  public:
    static constexpr int kSize = 256;

  protected:
    static void SetUpTestSuite() { canvas_ = new GlxCanvas(kSize, kSize); }
    static void TearDownTestSuite() {
        delete canvas_;
        canvas_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(canvas_->valid()) << "no X display with GL (run under tests/gui/with_xvfb.sh)";
    }

    static inline GlxCanvas* canvas_ = nullptr;
};

}  // namespace mossbrick

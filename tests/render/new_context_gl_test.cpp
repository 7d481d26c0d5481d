// A frame drawn in a second GL context, after the first one has gone (the
// game makes a new window and context when it leaves fullscreen), is the
// same frame pixel for pixel in every block style: no display list of the
// old context is called by its stale name.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "common/frame_stats.h"
#include "game/presentation.h"
#include "options/options.h"
#include "render/gl/block_styles.h"
#include "tests/support/showcase_field.h"
#include "tests/support/showcase_frame.h"

namespace mossbrick {
namespace {

constexpr int kSize = 256;

std::vector<std::uint8_t> frameInNewContext(Playfield& field) {
    GlxCanvas canvas(kSize, kSize);
    EXPECT_TRUE(canvas.valid()) << "no X display with GL (run under Xvfb)";
    if (!canvas.valid()) return {};
    prepareShowcaseFrame(kSize, kSize);
    drawShowcaseFrame(field);
    auto pixels = canvas.readPixels();
    // What the game view does when its context is new.
    forgetBlockStyleLists();
    return pixels;
}

TEST(NewGlContext, DrawsTheSameFrameInEveryStyle) {
    const Options saved = options;
    const float savedFrameTime = frameTime;
    frameTime = 0;  // the spinner and the effects stand still between frames
    options.textured_blocks = false;
    SilentPresentation view;
    auto field = makeShowcaseField(view);
    for (int style = 0; style <= 6; ++style) {
        SCOPED_TRACE(style);
        options.block_style = style;
        const auto first = frameInNewContext(*field);
        const auto second = frameInNewContext(*field);
        ASSERT_EQ(first.size(), second.size());
        int differing = 0;
        for (std::size_t i = 0; i < first.size(); ++i) differing += first[i] != second[i];
        EXPECT_EQ(differing, 0);
    }
    options = saved;
    frameTime = savedFrameTime;
}

}  // namespace
}  // namespace mossbrick

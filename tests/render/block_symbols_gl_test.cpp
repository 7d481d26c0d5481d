// The symbols of the colour-safe blocks drawn for real from the game's own
// symbol atlas (this program carries the data archive): in every style with
// faces each colour shows its own symbol, and switching them off leaves
// the frame as it was.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "archive/resource_archive.h"
#include "common/frame_stats.h"
#include "game/presentation.h"
#include "options/options.h"
#include "render/geometry/palette.h"
#include "render/gl/block_symbols.h"
#include "tests/render/gl_canvas_suite.h"
#include "tests/support/loading_recorder.h"
#include "tests/support/showcase_field.h"
#include "tests/support/showcase_frame.h"

namespace mossbrick {
namespace {

// Blocks some 20 pixels high, about as small as a player sees them.
using SymbolCanvasSuite = SizedGlCanvasSuite<512>;
constexpr int kSize = SymbolCanvasSuite::kSize;
using Pixels = std::vector<std::uint8_t>;
// Per pixel: 0 unchanged by the symbols, 1 lighter (the white symbol),
// 2 darker (its rim).
using Mask = std::vector<std::uint8_t>;

class BlockSymbols : public SymbolCanvasSuite {
  protected:
    void SetUp() override {
        SymbolCanvasSuite::SetUp();
        saved_ = options;
        savedFrameTime_ = frameTime;
        frameTime = 0;
        options.textured_blocks = false;
        options.backface_culling = true;
        archive_ = std::make_unique<ResourceArchive>("", "/proc/self/exe");
        gl_.textures.load(archive_.get(), progress_, nullptr);
        ASSERT_TRUE(gl_.textures.hasImage(kSymbolTextureSlot)) << "no symbol atlas in the archive";
        field_ = makeShowcaseField(view_);
        field_->effects.clear();  // blocks in flight carry no symbols
    }
    void TearDown() override {
        setBlockSymbols(false);
        field_.reset();
        options = saved_;
        frameTime = savedFrameTime_;
        SymbolCanvasSuite::TearDown();
    }

    // Every block of the field in one colour.
    void paintField(int colour) {
        auto paint = [colour](Tile& tile) {
            tile.color = colour;
            for (Block& block : tile.cells)
                if (!block.empty()) block.color = colour;
        };
        for (auto& tile : field_->tiles) paint(*tile);
        for (auto& tile : field_->previews) paint(*tile);
    }

    Pixels render(bool symbols) {
        setBlockSymbols(symbols);
        prepareShowcaseFrame(kSize, kSize);
        drawShowcaseFrame(*field_, gl_);
        return canvas_->readPixels();
    }

    std::unique_ptr<ResourceArchive> archive_;
    testing::LoadingRecorder progress_{testing::LoadingRecorder::kListSteps};
    SilentPresentation view_;
    std::unique_ptr<Playfield> field_;

  private:
    Options saved_;
    float savedFrameTime_ = 0;
};

// What the symbols changed.
Mask changed(const Pixels& off, const Pixels& on) {
    Mask mask(off.size() / 3);
    for (std::size_t i = 0; i < mask.size(); ++i) {
        int lighter = 0, largest = 0;
        for (int c = 0; c < 3; ++c) {
            const int d = on[i * 3 + c] - off[i * 3 + c];
            lighter += d;
            largest = std::max(largest, std::abs(d));
        }
        if (largest > 40) mask[i] = lighter > 0 ? 1 : 2;
    }
    return mask;
}

int area(const Mask& m) {
    int n = 0;
    for (std::uint8_t v : m) n += v != 0;
    return n;
}

// How much two symbol masks disagree: 0 for the same shape, 1 for shapes
// that share no pixel of symbol or rim.
double disagreement(const Mask& a, const Mask& b) {
    int either = 0, differ = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        either += a[i] || b[i];
        differ += a[i] != b[i];
    }
    return either ? static_cast<double>(differ) / either : 0;
}

TEST_F(BlockSymbols, EveryStyleWithFacesShowsADistinctSymbolPerColour) {
    for (const BlockPalette choice : {BlockPalette::kStandard, BlockPalette::kColourSafe}) {
        rebuildPalette(ColourPalette::kStartSaturation, choice);
        for (int style = 1; style <= 6; ++style) {
            options.block_style = style;
            std::vector<Mask> symbols;
            for (int colour = 2; colour <= 7; ++colour) {
                paintField(colour);
                const Pixels off = render(false);
                const Pixels on = render(true);
                if (choice == BlockPalette::kColourSafe)
                    keepShot(on, "symbols_style_" + std::to_string(style) + "_colour_" +
                                     std::to_string(colour));
                symbols.push_back(changed(off, on));
                // About a third of a block's face is symbol; the showcase
                // field has some 100 blocks of about 20 x 20 pixels.
                EXPECT_GT(area(symbols.back()), 4000)
                    << "style " << style << " colour " << colour << " shows too little symbol";
            }
            for (std::size_t a = 0; a < symbols.size(); ++a)
                for (std::size_t b = a + 1; b < symbols.size(); ++b)
                    EXPECT_GT(disagreement(symbols[a], symbols[b]), 0.25)
                        << "style " << style << ": colours " << a + 2 << " and " << b + 2
                        << " show nearly the same symbol";
        }
    }
    rebuildPalette(ColourPalette::kStartSaturation, BlockPalette::kStandard);
}

TEST_F(BlockSymbols, OffOrWithoutAtlasTheFrameIsUnchangedAndWireframeHasNone) {
    paintField(3);
    options.block_style = 2;
    setBlockSymbols(false);
    prepareShowcaseFrame(kSize, kSize);
    drawShowcaseFrame(*field_, gl_);
    const Pixels plain = canvas_->readPixels();
    EXPECT_EQ(area(changed(plain, render(false))), 0);
    GlContextObjects withoutAtlas;  // switched on, but no atlas loaded
    setBlockSymbols(true);
    drawShowcaseFrame(*field_, withoutAtlas);
    EXPECT_EQ(area(changed(plain, canvas_->readPixels())), 0);
    withoutAtlas.deleteAll();

    options.block_style = 0;
    EXPECT_EQ(area(changed(render(false), render(true))), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(SymbolAtlas, ColoursTwoToSevenHaveTheirOwnCellAndTheOthersNone) {
    SymbolCell cell;
    for (int colour : {0, 1, 8, -1, 16}) EXPECT_FALSE(symbolCell(colour, cell)) << colour;
    ASSERT_TRUE(symbolCell(2, cell));
    EXPECT_FLOAT_EQ(cell.u0, 0.5f);
    EXPECT_FLOAT_EQ(cell.v0, 0.0f);
    ASSERT_TRUE(symbolCell(7, cell));
    EXPECT_FLOAT_EQ(cell.u0, 0.75f);
    EXPECT_FLOAT_EQ(cell.v0, 0.25f);
    EXPECT_FLOAT_EQ(cell.v1, 0.5f);
}

}  // namespace
}  // namespace mossbrick

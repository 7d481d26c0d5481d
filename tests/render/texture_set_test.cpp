// The texture set loaded in a real OpenGL context, over archives made by
// the test and over the game's real archive, which this program carries.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "common/log.h"
#include "render/textures/skybox.h"
#include "render/textures/texture_set.h"
#include "tests/render/texture_fixture.h"

namespace mossbrick {
namespace {

using testing::levelWidth;
using testing::occurrences;
using testing::solidPng;
using testing::TextureLoading;
using testing::ZipWriter;

// Slot numbers come from line positions: the empty third line uses up slot 2, and p3 still lands
// in slot 3.
TEST_F(TextureLoading, EmptyListLineLeavesItsSlotEmptyAndTheOthersInPlace) {
    ZipWriter zip = pictures(8);
    zip.add("data/textures.dat", "p0.png\np1.png\n\np3.png\np4.png\np5.png\np6.png\np7.png");
    const ResourceArchive* archive = open(zip);
    LogCapture log;
    TextureSet textures;
    int fontBuilds = 0;
    textures.load(archive, progress, [&] { ++fontBuilds; });

    EXPECT_TRUE(textures.loaded());
    EXPECT_EQ(fontBuilds, 1);
    EXPECT_EQ(levelWidth(GL_TEXTURE_2D, textures.name(2), 0), 0);
    // Widths double with the slot, from 4 at slot 0 up to 512 at slot 7, so a picture in the wrong
    // slot cannot pass.
    for (int slot : {0, 1, 3, 4, 5, 6, 7})
        EXPECT_EQ(levelWidth(GL_TEXTURE_2D, textures.name(slot), 0), 4 << slot) << slot;
    EXPECT_EQ(occurrences(log.console(), "\nloading texture data/p"), 7u);
    EXPECT_NE(log.console().find("\nloading texture data/p3.png"), std::string::npos);
    EXPECT_EQ(log.error(), "");
    // Seven steps for eight slots: the empty line reports none, while the range and the finish
    // line still count it.
    const std::vector<std::string> expected = {"begin loading textures...",
                                               "range 0..8",
                                               "step",
                                               "step",
                                               "step",
                                               "step",
                                               "step",
                                               "step",
                                               "step",
                                               "finish 8 textures loaded."};
    EXPECT_EQ(progress.calls, expected);

    // Loaded once per GL context: a second call changes nothing.
    const unsigned first = textures.name(0);
    // A repeated load would raise fontBuilds to 2, and the unchanged name shows that the slot was
    // not given a new texture.
    textures.load(archive, progress, [&] { ++fontBuilds; });
    EXPECT_EQ(fontBuilds, 1);
    EXPECT_EQ(textures.name(0), first);
}

// The blocks' texture is minified with the distance; the font's glyphs are
// drawn at their own size and never get levels.
TEST_F(TextureLoading, MipmappingSwitchDecidesLevelsAndFilter) {
    struct Case {
        bool mipmapping;
        int slot;
        int levelOneWidth;
        GLint minFilter;
    };
    // Level 1 of a 32-wide picture is 16 wide; 0 means the level was never created. Just the block
    // slot with the switch on gets levels and the mipmap filter.
    const Case cases[] = {
        {true, kBlockTextureSlot, 16, GL_LINEAR_MIPMAP_NEAREST},
        {true, kFontTextureSlot, 0, GL_LINEAR},
        {false, kBlockTextureSlot, 0, GL_LINEAR},
        {false, kFontTextureSlot, 0, GL_LINEAR},
    };
    for (const Case c : cases) {
        SCOPED_TRACE(::testing::Message() << "mipmapping " << c.mipmapping << " slot " << c.slot);
        ZipWriter zip = pictures(4);  // p3.png is 32 x 32
        // The same picture fills slots 0 to 3, so the cases do not depend on picture size; both
        // slot constants have to lie in that range.
        zip.add("data/textures.dat", "p3.png\np3.png\np3.png\np3.png\n");
        options.enable_mipmapping = c.mipmapping;
        const ResourceArchive* archive = open(zip);
        LogCapture log;
        TextureSet textures;
        textures.load(archive, progress, nullptr);
        EXPECT_EQ(levelWidth(GL_TEXTURE_2D, textures.name(c.slot), 0), 32);
        EXPECT_EQ(levelWidth(GL_TEXTURE_2D, textures.name(c.slot), 1), c.levelOneWidth);
        // The parameters read here belong to the texture bound by the levelWidth() calls above.
        GLint filter = 0, wrap = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
        EXPECT_EQ(filter, c.minFilter);
        EXPECT_EQ(wrap, GL_REPEAT);
        // Each round makes a new set and rewrites the archive at the same path, so this one's
        // textures and its open archive are given up first.
        textures.deleteTextures();
        archive_.reset();
    }
}

// The font callback runs in both halves: once without any list, once with a list whose second
// picture is absent.
TEST_F(TextureLoading, MissingListOrPictureStillBuildsTheFont) {
    ZipWriter zip = pictures(1);
    const ResourceArchive* archive = open(zip);
    LogCapture log;
    TextureSet textures;
    int fontBuilds = 0;
    textures.load(archive, progress, [&] { ++fontBuilds; });
    EXPECT_TRUE(textures.loaded());
    EXPECT_EQ(fontBuilds, 1);
    EXPECT_TRUE(progress.calls.empty());
    archive_.reset();

    ZipWriter withList = pictures(1);
    withList.add("data/textures.dat", "p0.png\nnot_there.jpg\n");
    archive = open(withList);
    log.clear();
    // load() does nothing on a set already loaded, so a new one is needed for the second half.
    textures = TextureSet{};
    textures.load(archive, progress, [&] { ++fontBuilds; });
    EXPECT_EQ(fontBuilds, 2);
    // One line for the one absent picture; its slot stays empty, and p0 before it keeps its image.
    EXPECT_EQ(log.error(), "\n could not find texture in archive->");
    EXPECT_EQ(levelWidth(GL_TEXTURE_2D, textures.name(1), 0), 0);
    EXPECT_EQ(levelWidth(GL_TEXTURE_2D, textures.name(0), 0), 4);
}

// The game's own archive, carried by this test program: every texture and
// sky face loads without a "could not find" line.
TEST_F(TextureLoading, RealArchiveLoadsEveryPicture) {
    // The running program's own file serves as the archive, so open() and path_ are not used and
    // the data must be attached to the binary.
    archive_ = std::make_unique<ResourceArchive>("", "/proc/self/exe");
    LogCapture log;
    TextureSet textures;
    Skybox skybox;
    options.environment_mapping = 2;
    textures.load(archive_.get(), progress, nullptr);
    skybox.load(archive_.get(), progress, kSkyboxDescription);
    EXPECT_EQ(occurrences(log.console(), "\nloading texture data/"), 14u) << log.console();
    EXPECT_EQ(log.error(), "");
    EXPECT_EQ(levelWidth(GL_TEXTURE_2D, textures.name(kFontTextureSlot), 0), 512);
    EXPECT_EQ(levelWidth(GL_TEXTURE_2D, skybox.face(4), 0), 512);
    EXPECT_EQ(levelWidth(GL_TEXTURE_2D, textures.name(kSymbolTextureSlot), 0), 256);
}

}  // namespace
}  // namespace mossbrick

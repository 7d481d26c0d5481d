// The texture and skybox loaders in a real OpenGL context (the test runs
// in its own X server), over archives made by the test and over the
// game's real archive.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "archive/resource_archive.h"
#include "common/frame_stats.h"
#include "common/log.h"
#include "options/options.h"
#include "render/textures/skybox.h"
#include "render/textures/texture_set.h"
#include "tests/support/loading_recorder.h"
#include "tests/support/zip_writer.h"

namespace mossbrick {

namespace {

using testing::ZipWriter;

// A square PNG of one colour.
std::string solidPng(int size, Uint8 r, Uint8 g, Uint8 b) {
    // IMG_SavePNG() writes to a file here, so the picture takes a detour through the temp
    // directory; the process id keeps parallel test programs from overwriting each other's file.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    const std::string path = std::filesystem::temp_directory_path() /
                             ("mossbrick_tex_" + std::to_string(getpid()) + ".png");
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(path);
    return bytes.str();
}

// Width 0 means the level has no image, which the tests use as the sign of an empty slot. The call
// leaves a 2D texture bound; for a cube face it ignores the texture argument and reads the bound
// cube map.
int levelWidth(GLenum target, unsigned texture, int level) {
    GLint width = 0;
    if (target == GL_TEXTURE_2D) glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(target, level, GL_TEXTURE_WIDTH, &width);
    return width;
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa".
std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class TextureLoading : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("texture tests", 0, 0, 64, 64, SDL_WINDOW_OPENGL);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        context = SDL_GL_CreateContext(window);
        ASSERT_NE(context, nullptr) << SDL_GetError();
    }
    static void TearDownTestSuite() {
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
    void SetUp() override {
        // The options are global and tests change them; resetting here and in TearDown keeps one
        // test's switches out of the next.
        options = Options{};
        path_ = std::filesystem::temp_directory_path() /
                ("mossbrick_textures_" + std::to_string(getpid()) + ".zip");
    }
    void TearDown() override {
        archive_.reset();
        std::filesystem::remove(path_);
        options = Options{};
    }
    const ResourceArchive* open(const ZipWriter& zip) {
        // The file must be complete before ResourceArchive opens it. The returned pointer stays
        // owned by archive_, so a later open() or reset() invalidates it.
        zip.write(path_);
        archive_ = std::make_unique<ResourceArchive>("texture_tests", path_);
        return archive_.get();
    }
    // An archive with pictures of sizes 4, 8, 16, ... named p0.png, p1.png...
    ZipWriter pictures(int n) {
        ZipWriter zip;
        // Each size differs, so a width identifies a picture: p0 is 4 wide, p3 is 32 and p7 is
        // 512. The colour casts wrap beyond i = 6: for p7, 280 becomes 24 and -25 becomes 231.
        for (int i = 0; i < n; ++i)
            zip.add("data/p" + std::to_string(i) + ".png",
                    solidPng(4 << i, Uint8(40 * i), Uint8(255 - 40 * i), 128));
        return zip;
    }

    static SDL_Window* window;
    static SDL_GLContext context;
    std::string path_;
    std::unique_ptr<ResourceArchive> archive_;
    // The loaders report their progress here instead of to the windows.
    testing::LoadingRecorder progress{testing::LoadingRecorder::kListSteps};
};
SDL_Window* TextureLoading::window = nullptr;
SDL_GLContext TextureLoading::context = nullptr;

// The third line of the list is empty, so slot 2 gets no image. Since picture number and slot
// agree, a loader that closed the gap would put p3 into slot 2 and show width 32 there instead of
// 0.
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
    for (int slot : {0, 1, 3, 4, 5, 6, 7})
        EXPECT_EQ(levelWidth(GL_TEXTURE_2D, textures.name(slot), 0), 4 << slot) << slot;
    EXPECT_EQ(count(log.console(), "\nloading texture data/p"), 7u);
    EXPECT_NE(log.console().find("\nloading texture data/p3.png"), std::string::npos);
    EXPECT_EQ(log.error(), "");
    // The range and the final message count all eight lines, but a step is reported only for the
    // seven with a picture.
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
    textures.load(archive, progress, [&] { ++fontBuilds; });
    EXPECT_EQ(fontBuilds, 1);
    EXPECT_EQ(textures.name(0), first);
}

TEST_F(TextureLoading, MipmappingSwitchDecidesLevelsAndFilter) {
    struct Case {
        bool mipmapping;
        int levelOneWidth;
        GLint minFilter;
    };
    // With mipmapping, level 1 of the 32-wide picture is 32 / 2 = 16; without it the level does
    // not exist and its width reads 0.
    for (const Case c : {Case{true, 16, GL_LINEAR_MIPMAP_NEAREST}, Case{false, 0, GL_LINEAR}}) {
        ZipWriter zip = pictures(4);  // p3.png is 32 x 32
        zip.add("data/textures.dat", "p3.png\n");
        options.enable_mipmapping = c.mipmapping;
        const ResourceArchive* archive = open(zip);
        LogCapture log;
        TextureSet textures;
        textures.load(archive, progress, nullptr);
        EXPECT_EQ(levelWidth(GL_TEXTURE_2D, textures.name(0), 0), 32);
        EXPECT_EQ(levelWidth(GL_TEXTURE_2D, textures.name(0), 1), c.levelOneWidth);
        // These queries concern the texture that levelWidth() bound last.
        GLint filter = 0, wrap = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
        EXPECT_EQ(filter, c.minFilter) << "mipmapping " << c.mipmapping;
        EXPECT_EQ(wrap, GL_REPEAT);
        // Release the archive before the next round writes a new file to the same path.
        archive_.reset();
    }
}

// Neither a missing list nor a missing picture stops load(): the font callback runs in both cases.
// Without a list the set still counts as loaded, and no progress is reported at all.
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
    // A loaded set ignores further load() calls, so the second half starts with a fresh one.
    textures = TextureSet{};
    textures.load(archive, progress, [&] { ++fontBuilds; });
    EXPECT_EQ(fontBuilds, 2);
    EXPECT_EQ(log.error(), "\n could not find texture in archive->");
    EXPECT_EQ(levelWidth(GL_TEXTURE_2D, textures.name(1), 0), 0);
    EXPECT_EQ(levelWidth(GL_TEXTURE_2D, textures.name(0), 0), 4);
}

TEST_F(TextureLoading, CubeMappingUploadsEachFaceTwice) {
    ZipWriter zip = pictures(6);
    std::string xml = "<skybox>";
    for (int i = 0; i < 6; ++i) xml += "<image file=\"p" + std::to_string(i) + ".png\"/>";
    zip.add("data/sky.xml", xml + "</skybox>");
    const ResourceArchive* archive = open(zip);
    LogCapture log;
    // Indexed by skybox slot. The last two are swapped against OpenGL's own order: slot 4 is the
    // negative z face and slot 5 the positive one.
    const GLenum cubeFaceOfSlot[6] = {
        GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_X,
        GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y,
        GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, GL_TEXTURE_CUBE_MAP_POSITIVE_Z};
    // A value beyond the table (from an edited options.dat) is cube mapping
    // too, as the renderer reads it; sphere mapping uploads no cube faces.
    for (const int mapping : {2, 7, 1}) {
        // Empty the faces first, since the rounds share the bound cube map. Otherwise the images
        // of mapping 7 would still be there when mapping 1 expects width 0.
        for (GLenum face : cubeFaceOfSlot)
            glTexImage2D(face, 0, GL_RGBA8, 0, 0, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        options.environment_mapping = mapping;
        // Without clearing, the finish line of the previous round could satisfy the check on
        // calls.back().
        progress.calls.clear();
        Skybox skybox;
        skybox.load(archive, progress, "data/sky.xml");
        EXPECT_TRUE(skybox.loaded());
        for (int slot = 0; slot < 6; ++slot) {
            EXPECT_EQ(levelWidth(GL_TEXTURE_2D, skybox.face(slot), 0), 4 << slot);
            EXPECT_EQ(levelWidth(cubeFaceOfSlot[slot], 0, 0), mapping == 1 ? 0 : 4 << slot)
                << "mapping " << mapping << " slot " << slot;
            GLint wrap = 0;
            glBindTexture(GL_TEXTURE_2D, skybox.face(slot));
            glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap);
            EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
        }
        EXPECT_EQ(progress.calls.back(), "finish 6 skybox textures loaded.");
    }
}

// four.xml has four images and a foreign element between them. The note takes no slot, so p2 lands
// in slot 2, and slots 4 and 5 stay empty.
TEST_F(TextureLoading, ShortOrBrokenSkyDescriptionStillFinishes) {
    ZipWriter zip = pictures(4);
    zip.add("data/four.xml",
            "<skybox><image file=\"p0.png\"/><image file=\"p1.png\"/><note/>"
            "<image file=\"p2.png\"/><image file=\"p3.png\"/></skybox>");
    // The image and skybox elements are never closed. Although the first image tag is readable, no
    // picture may be loaded from it.
    zip.add("data/broken.xml", "<skybox><image file=\"p0.png\">");
    const ResourceArchive* archive = open(zip);
    LogCapture log;

    Skybox skybox;
    skybox.load(archive, progress, "data/four.xml");
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(levelWidth(GL_TEXTURE_2D, skybox.face(slot), 0), slot < 4 ? 4 << slot : 0);
    // The range and the finish line are the same for both descriptions; only the steps follow the
    // pictures, four here and none for broken.xml.
    std::vector<std::string> expected = {
        "begin loading skybox textures...", "range 0..7", "step", "step", "step", "step",
        "finish 6 skybox textures loaded."};
    EXPECT_EQ(progress.calls, expected);

    // A reload deletes the faces and loads the fixed description, which
    // this archive lacks: no faces, the flag set again.
    const unsigned oldFace = skybox.face(0);
    TextureSet textures;
    textures.load(nullptr, progress, nullptr);  // loaded already: the reload leaves them
    skybox.reload(archive, progress, textures, nullptr);
    EXPECT_TRUE(skybox.loaded());
    // OpenGL may hand a deleted name out again, so a live name alone proves nothing: the check
    // fails only if it still carries a 4-wide picture like p0. glIsTexture() comes first because
    // levelWidth() would bind a dead name and thereby create it.
    EXPECT_FALSE(glIsTexture(oldFace) && levelWidth(GL_TEXTURE_2D, oldFace, 0) == 4);

    progress.calls.clear();
    skybox = Skybox{};
    skybox.load(archive, progress, "data/broken.xml");
    EXPECT_TRUE(skybox.loaded());
    EXPECT_EQ(levelWidth(GL_TEXTURE_2D, skybox.face(0), 0), 0);
    EXPECT_EQ(count(log.console(), "Error in : "), 1u);
    expected = {"begin loading skybox textures...", "range 0..7",
                "finish 6 skybox textures loaded."};
    EXPECT_EQ(progress.calls, expected);
}

// The box turned by 180 degrees puts the front picture ahead of a camera
// looking down -z, the top picture above it.
TEST_F(TextureLoading, SkyboxShowsFrontAheadAndTopAbove) {
    ZipWriter zip;
    // Indexed by slot. Any two colours differ by 200 in at least one channel, far above the
    // tolerance of 2 used below.
    const Uint8 colours[6][3] = {{200, 0, 0},   {0, 200, 0},   {0, 0, 200},
                                 {200, 200, 0}, {0, 200, 200}, {200, 0, 200}};
    std::string xml = "<skybox>";
    for (int i = 0; i < 6; ++i) {
        zip.add("data/f" + std::to_string(i) + ".png",
                solidPng(8, colours[i][0], colours[i][1], colours[i][2]));
        xml += "<image file=\"f" + std::to_string(i) + ".png\"/>";
    }
    zip.add("data/sky.xml", xml + "</skybox>");
    const ResourceArchive* archive = open(zip);
    LogCapture log;
    Skybox skybox;
    skybox.load(archive, progress, "data/sky.xml");

    glViewport(0, 0, 64, 64);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Half-width 0.1 at distance 0.1 gives a view of 90 degrees both ways, and the pixel read
    // below lies at its centre, along the viewing direction.
    glFrustum(-0.1, 0.1, -0.1, 0.1, 0.1, 300);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    struct View {
        float pitch;  // degrees, camera tilted up
        int slot;
    };
    // Turning by -90 degrees about x carries +y to -z, so what lies above comes ahead and slot 2
    // is seen; +90 does the same for -y and slot 3.
    for (const View v : {View{0, 4}, View{-90, 2}, View{90, 3}}) {
        glClear(GL_COLOR_BUFFER_BIT);
        glLoadIdentity();
        glRotatef(v.pitch, 1, 0, 0);
        // draw() adds to this global counter: six faces of two triangles make 12.
        triangleCount = 0;
        skybox.draw();
        EXPECT_EQ(triangleCount, 12);
        Uint8 pixel[4] = {};
        glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_NEAR(pixel[0], colours[v.slot][0], 2) << "pitch " << v.pitch;
        EXPECT_NEAR(pixel[1], colours[v.slot][1], 2) << "pitch " << v.pitch;
        EXPECT_NEAR(pixel[2], colours[v.slot][2], 2) << "pitch " << v.pitch;
    }
    options.draw_skybox = false;
    triangleCount = 0;
    skybox.draw();
    EXPECT_EQ(triangleCount, 0);
}

// The game's own archive, carried by this test program: every texture and
// sky face loads without a "could not find" line.
TEST_F(TextureLoading, RealArchiveLoadsEveryPicture) {
    // The executable itself is opened as the archive, so the game's data must be attached to the
    // test binary. path_ is never written here, and the remove() in TearDown accepts a missing
    // file.
    archive_ = std::make_unique<ResourceArchive>("", "/proc/self/exe");
    LogCapture log;
    TextureSet textures;
    Skybox skybox;
    options.environment_mapping = 2;
    textures.load(archive_.get(), progress, nullptr);
    skybox.load(archive_.get(), progress, kSkyboxDescription);
    EXPECT_EQ(count(log.console(), "\nloading texture data/"), 14u) << log.console();
    EXPECT_EQ(log.error(), "");
    EXPECT_EQ(levelWidth(GL_TEXTURE_2D, textures.name(kFontTextureSlot), 0), 512);
    EXPECT_EQ(levelWidth(GL_TEXTURE_2D, skybox.face(4), 0), 512);
    EXPECT_EQ(levelWidth(GL_TEXTURE_2D, textures.name(kSymbolTextureSlot), 0), 256);
}

}  // namespace
}  // namespace mossbrick

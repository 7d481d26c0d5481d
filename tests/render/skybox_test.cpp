// The skybox loaded and drawn in a real OpenGL context.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/frame_stats.h"
#include "common/log.h"
#include "render/geometry/skybox_geometry.h"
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

TEST_F(TextureLoading, CubeMappingUploadsEachFaceTwice) {
    ZipWriter zip = pictures(6);
    std::string xml = "<skybox>";
    for (int i = 0; i < 6; ++i) xml += "<image file=\"p" + std::to_string(i) + ".png\"/>";
    zip.add("data/sky.xml", xml + "</skybox>");
    const ResourceArchive* archive = open(zip);
    LogCapture log;
    const GLenum cubeFaceOfSlot[6] = {
        GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_X,
        GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y,
        GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, GL_TEXTURE_CUBE_MAP_POSITIVE_Z};
    // A value beyond the table (from an edited options.dat) is cube mapping
    // too, as the renderer reads it; sphere mapping uploads no cube faces.
    for (const int mapping : {2, 7, 1}) {
        for (GLenum face : cubeFaceOfSlot)
            glTexImage2D(face, 0, GL_RGBA8, 0, 0, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        options.environment_mapping = mapping;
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

TEST_F(TextureLoading, ShortOrBrokenSkyDescriptionStillFinishes) {
    ZipWriter zip = pictures(4);
    zip.add("data/four.xml",
            "<skybox><image file=\"p0.png\"/><image file=\"p1.png\"/><note/>"
            "<image file=\"p2.png\"/><image file=\"p3.png\"/></skybox>");
    zip.add("data/broken.xml", "<skybox><image file=\"p0.png\">");
    const ResourceArchive* archive = open(zip);
    LogCapture log;

    Skybox skybox;
    skybox.load(archive, progress, "data/four.xml");
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(levelWidth(GL_TEXTURE_2D, skybox.face(slot), 0), slot < 4 ? 4 << slot : 0);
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
    EXPECT_FALSE(glIsTexture(oldFace) && levelWidth(GL_TEXTURE_2D, oldFace, 0) == 4);

    progress.calls.clear();
    skybox = Skybox{};
    skybox.load(archive, progress, "data/broken.xml");
    EXPECT_TRUE(skybox.loaded());
    EXPECT_EQ(levelWidth(GL_TEXTURE_2D, skybox.face(0), 0), 0);
    EXPECT_EQ(occurrences(log.console(), "Error in : "), 1u);
    expected = {"begin loading skybox textures...", "range 0..7",
                "finish 6 skybox textures loaded."};
    EXPECT_EQ(progress.calls, expected);
}

// A sky of six one-colour 8 x 8 faces, described in "data/sky.xml".
const Uint8 kFaceColours[6][3] = {{200, 0, 0},   {0, 200, 0},   {0, 0, 200},
                                  {200, 200, 0}, {0, 200, 200}, {200, 0, 200}};
ZipWriter solidSky() {
    ZipWriter zip;
    std::string xml = "<skybox>";
    for (int i = 0; i < 6; ++i) {
        const Uint8* c = kFaceColours[i];
        zip.add("data/f" + std::to_string(i) + ".png", solidPng(8, c[0], c[1], c[2]));
        xml += "<image file=\"f" + std::to_string(i) + ".png\"/>";
    }
    zip.add("data/sky.xml", xml + "</skybox>");
    return zip;
}

// The box turned by 180 degrees puts the front picture ahead of a camera
// looking down -z, the top picture above it.
TEST_F(TextureLoading, SkyboxShowsFrontAheadAndTopAbove) {
    const auto& colours = kFaceColours;
    const ResourceArchive* archive = open(solidSky());
    LogCapture log;
    Skybox skybox;
    skybox.load(archive, progress, "data/sky.xml");

    glViewport(0, 0, 64, 64);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.1, 0.1, -0.1, 0.1, 0.1, 300);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    struct View {
        float pitch;  // degrees, camera tilted up
        int slot;
    };
    for (const View v : {View{0, 4}, View{-90, 2}, View{90, 3}}) {
        glClear(GL_COLOR_BUFFER_BIT);
        glLoadIdentity();
        glRotatef(v.pitch, 1, 0, 0);
        triangleCount = 0;
        skybox.draw();
        EXPECT_EQ(triangleCount, 12);
        Uint8 pixel[4] = {};
        glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_NEAR(pixel[0], colours[v.slot][0], 2) << "pitch " << v.pitch;
        EXPECT_NEAR(pixel[1], colours[v.slot][1], 2) << "pitch " << v.pitch;
        EXPECT_NEAR(pixel[2], colours[v.slot][2], 2) << "pitch " << v.pitch;
    }

    // Opaque and around the eye: every pixel is the sky's, whatever the
    // depth buffer holds, and the depth and enables stay as they were.
    glClearColor(1, 0, 1, 1);
    glClearDepth(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearDepth(1);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glLoadIdentity();
    glRotatef(30, 1, 1, 0);
    skybox.draw();
    std::vector<Uint8> rgb(64 * 64 * 3);
    std::vector<float> depth(64 * 64);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 64, 64, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glReadPixels(0, 0, 64, 64, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    int uncovered = 0, depthWritten = 0;
    for (std::size_t i = 0; i < depth.size(); ++i) {
        uncovered += rgb[3 * i] == 255 && rgb[3 * i + 1] == 0 && rgb[3 * i + 2] == 255;
        depthWritten += depth[i] != 0;
    }
    EXPECT_EQ(uncovered, 0);
    EXPECT_EQ(depthWritten, 0);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST) && glIsEnabled(GL_BLEND));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);

    options.draw_skybox = false;
    triangleCount = 0;
    skybox.draw();
    EXPECT_EQ(triangleCount, 0);
}

// The frame clears only the depth buffer when the sky is drawn. Wherever
// the camera is, no pixel may keep what the buffer held before: inside the
// box the faces cover every pixel, and where they cannot (the camera
// zoomed out of the box, the near plane through a face, the far plane
// short of the farthest corner) the box clears the colour buffer first.
TEST_F(TextureLoading, SkyCoversEveryPixelOrClearsFirst) {
    const ResourceArchive* archive = open(solidSky());
    LogCapture log;
    Skybox skybox;
    skybox.load(archive, progress, "data/sky.xml");
    options.draw_skybox = true;
    options.enable_texturing = true;

    struct Camera {
        const char* what;
        float aspect;
        std::function<void()> place;
        bool covers;
    };
    const float cornerPitch = std::atan(1 / std::sqrt(2.0f)) * 180 / 3.14159265f;
    const Camera cameras[] = {
        {"the field ahead", 1, [] { glTranslatef(0, 0, -20); }, true},
        {"the largest field, turned", 1,
         [] {
             glTranslatef(0, 0, -33.3f);
             glRotatef(30, 1, 1, 0);
         },
         true},
        {"into a corner", 1,
         [&] {
             glRotatef(cornerPitch, 1, 0, 0);
             glRotatef(45, 0, 1, 0);
         },
         true},
        {"a wide view", 4, [] { glRotatef(80, 0, 1, 0); }, true},
        {"zoomed out of the box", 1, [] { glTranslatef(0, 0, -300); }, false},
        {"the near plane through a face", 1, [] { glTranslatef(0, 0, 99.95f); }, false},
        {"the far corner beyond the far plane", 1,
         [&] {
             glTranslatef(0, 0, -155);  // behind the centre, on the diagonal
             glRotatef(cornerPitch, 1, 0, 0);
             glRotatef(45, 0, 1, 0);
         },
         false},
    };
    glViewport(0, 0, 64, 64);
    glEnable(GL_TEXTURE_2D);
    for (const Camera& camera : cameras) {
        SCOPED_TRACE(camera.what);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        const double top = 0.1 * std::tan(3.14159265 / 6);  // 60 degrees, as the game's
        glFrustum(-camera.aspect * top, camera.aspect * top, -top, top, 0.1, 300);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        camera.place();
        float modelview[16], projection[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        EXPECT_EQ(skyCoversView(modelview, projection), camera.covers);

        glClearColor(1, 0, 1, 1);  // what the last frame left
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0, 0, 0, 1);
        skybox.draw();
        std::vector<Uint8> rgb(64 * 64 * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 64, 64, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        int leftOver = 0, cleared = 0;
        for (std::size_t i = 0; i < rgb.size(); i += 3) {
            leftOver += rgb[i] == 255 && rgb[i + 1] == 0 && rgb[i + 2] == 255;
            cleared += rgb[i] == 0 && rgb[i + 1] == 0 && rgb[i + 2] == 0;
        }
        EXPECT_EQ(leftOver, 0);
        if (camera.covers) {
            EXPECT_EQ(cleared, 0);
        }
    }
    glDisable(GL_TEXTURE_2D);
    glLoadIdentity();
}

}  // namespace
}  // namespace mossbrick

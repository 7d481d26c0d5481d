/*
 * Builds small zip archives of solid-colour PNGs, opens them as a ResourceArchive and measures
 * what the loaders left in OpenGL. The suite setup creates one SDL window and GL context for its
 * tests, while each test starts with default options and an archive path that holds the process
 * id. A test usually goes from pictures() through open() to a loader, then reads sizes back with
 * levelWidth() and log lines with occurrences(). GL objects and bindings outlast a test; the
 * archive and its file do not.
 */
#pragma once
// The texture and skybox loaders' fixture: one OpenGL context for the whole
// program (the tests run in their own X server) and archives of one-colour
// pictures made by the test.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "archive/resource_archive.h"
#include "options/options.h"
#include "tests/support/loading_recorder.h"
#include "tests/support/zip_writer.h"

namespace mossbrick::testing {

// A square PNG of one colour.
inline std::string solidPng(int size, Uint8 r, Uint8 g, Uint8 b) {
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

// Returns 0 for a level without an image. A 2D texture stays bound afterwards, so callers can
// query its parameters next; for a cube face the texture argument is ignored and the bound cube
// map is read.
inline int levelWidth(GLenum target, unsigned texture, int level) {
    GLint width = 0;
    if (target == GL_TEXTURE_2D) glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(target, level, GL_TEXTURE_WIDTH, &width);
    return width;
}

inline std::size_t occurrences(const std::string& text, const std::string& part) {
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
        options = Options{};
        path_ = std::filesystem::temp_directory_path() /
                ("mossbrick_textures_" + std::to_string(getpid()) + ".zip");
    }
    void TearDown() override {
        archive_.reset();
        std::filesystem::remove(path_);
        options = Options{};
    }
    // The returned pointer belongs to the fixture and dies at the next open() or archive_.reset().
    // Reset before reopening, because the file is rewritten at the same path.
    const ResourceArchive* open(const ZipWriter& zip) {
        zip.write(path_);
        archive_ = std::make_unique<ResourceArchive>("texture_tests", path_);
        return archive_.get();
    }
    // An archive with pictures of sizes 4, 8, 16, ... named p0.png, p1.png...
    ZipWriter pictures(int n) {
        ZipWriter zip;
        for (int i = 0; i < n; ++i)
            zip.add("data/p" + std::to_string(i) + ".png",
                    solidPng(4 << i, Uint8(40 * i), Uint8(255 - 40 * i), 128));
        return zip;
    }

    // Inline, so the header needs no separate definition in a source file.
    static inline SDL_Window* window = nullptr;
    static inline SDL_GLContext context = nullptr;
    std::string path_;
    std::unique_ptr<ResourceArchive> archive_;
    // The loaders report their progress here instead of to the windows.
    testing::LoadingRecorder progress{testing::LoadingRecorder::kListSteps};
};

}  // namespace mossbrick::testing

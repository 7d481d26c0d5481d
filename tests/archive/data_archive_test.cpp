// The game's real data archive, read from a program file that carries it:
// this test program (the build appends the archive to it as to the game)
// and, when it is built, the game itself. Every member the game reads by a
// fixed path or through a list must be there and decode, at sizes OpenGL
// takes with and without mipmaps; the font atlas must follow the layout
// the renderer's font reads; the six sky faces must meet without seams.
#include <gtest/gtest.h>

#include <SDL.h>
#include <tinyxml2.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "archive/resource_archive.h"
#include "common/log.h"
#include "render/geometry/hud_letters.h"
#include "render/geometry/skybox_geometry.h"

namespace mossbrick {
namespace {

bool isPowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

// A picture as the archive decodes it; `s` is null when there is none.
struct Loaded {
    explicit Loaded(std::optional<RgbaPicture> decoded) : picture(std::move(decoded)) {}
    Loaded(const Loaded&) = delete;
    Loaded& operator=(const Loaded&) = delete;
    std::optional<RgbaPicture> picture;
    const RgbaPicture* s = picture ? &*picture : nullptr;
    const Uint8* texel(int x, int y) const {
        return s->rgba.data() + (static_cast<std::size_t>(y) * s->width + x) * 4;
    }
};

// This program, the game as built and, when MOSSBRICK_PROGRAM names one,
// another copy of the game (the installed one).
std::vector<std::string> programFiles() {
    std::vector<std::string> files = {"/proc/self/exe"};
#ifdef MOSSBRICK_EXECUTABLE
    files.push_back(MOSSBRICK_EXECUTABLE);
#endif
    if (const char* other = std::getenv("MOSSBRICK_PROGRAM")) files.push_back(other);
    return files;
}

class DataArchive : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override { archive = std::make_unique<ResourceArchive>("", GetParam()); }
    void TearDown() override { archive.reset(); }
    std::unique_ptr<ResourceArchive> archive;
};

TEST_P(DataArchive, EveryListedTextureDecodesAtAPowerOfTwoSize) {
    const auto list = archive->readListFile("data/textures.dat", 7);
    ASSERT_TRUE(list.has_value());
    for (const std::string& entry : *list) {
        ASSERT_FALSE(entry.empty());
        Loaded picture(archive->loadRgbaImage("data/" + entry));
        ASSERT_NE(picture.s, nullptr) << entry;
        EXPECT_TRUE(isPowerOfTwo(picture.s->width) && isPowerOfTwo(picture.s->height)) << entry;
    }
}

TEST_P(DataArchive, SkyDescriptionNamesSixSquareFaces) {
    tinyxml2::XMLDocument sky;
    ASSERT_TRUE(archive->loadXmlDocument("data/sky_arctic.xml", sky));
    int faces = 0;
    for (auto* image = sky.FirstChildElement("skybox")->FirstChildElement("image"); image;
         image = image->NextSiblingElement("image"), ++faces) {
        Loaded face(archive->loadRgbaImage(std::string("data/") + image->Attribute("file")));
        ASSERT_NE(face.s, nullptr) << image->Attribute("file");
        EXPECT_EQ(face.s->width, face.s->height);
        EXPECT_TRUE(isPowerOfTwo(face.s->width));
    }
    EXPECT_EQ(faces, 6);
}

TEST_P(DataArchive, WindowPicturesHaveTheirWidgetSizes) {
    struct Picture {
        const char* path;
        int maxWidth, maxHeight;  // the widget the picture sits on
    };
    const Picture pictures[] = {
        {"data/mossbrick_splashscreen.jpg", 600, 440},
        {"data/tetris_tile_small.jpg", 120, 86},
        {"data/mossbrick_tile_small.jpg", 120, 86},
        {"data/complex_tile_small.jpg", 120, 86},
        {"data/snail_speed.jpg", 140, 76},
        {"data/slow_speed.jpg", 140, 76},
        {"data/medium_speed.jpg", 140, 76},
        {"data/fast_speed.jpg", 140, 76},
    };
    for (const Picture& p : pictures) {
        Loaded picture(archive->loadRgbaImage(p.path));
        ASSERT_NE(picture.s, nullptr) << p.path;
        EXPECT_LE(picture.s->width, p.maxWidth) << p.path;
        EXPECT_LE(picture.s->height, p.maxHeight) << p.path;
        EXPECT_GE(picture.s->width, p.maxWidth * 2 / 3) << p.path;
    }
}

TEST_P(DataArchive, SoundListHasFifteenSlots) {
    const auto sounds = archive->readListFile("data/sounds.dat", 16);
    ASSERT_TRUE(sounds.has_value());
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ((*sounds)[i].rfind("wav/", 0), 0u) << i;
        EXPECT_EQ((*sounds)[i].find('\r'), std::string::npos) << i;
    }
    EXPECT_EQ((*sounds)[15], "");
}

// Every sound slot and every piece of the music list is in the archive and
// decodes as the mixer will take it: the effects as WAVE files at 22050 Hz,
// the music as Ogg Vorbis (checked by its signature here; the mixer's own
// decoding is tested with the sound system).
TEST_P(DataArchive, EverySoundSlotAndListedMusicIsThere) {
    const auto sounds = archive->readListFile("data/sounds.dat", 15);
    ASSERT_TRUE(sounds.has_value());
    for (const std::string& entry : *sounds) {
        std::string bytes;
        ASSERT_TRUE(archive->readFile("data/" + entry, bytes)) << entry;
        SDL_AudioSpec spec;
        Uint8* pcm = nullptr;
        Uint32 length = 0;
        ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())),
                                 1, &spec, &pcm, &length),
                  nullptr)
            << entry << ": " << SDL_GetError();
        EXPECT_EQ(spec.freq, 22050) << entry;
        EXPECT_GT(length, 0u) << entry;
        SDL_FreeWAV(pcm);
    }
    tinyxml2::XMLDocument list;
    ASSERT_TRUE(archive->loadXmlDocument("music/music.xml", list));
    int pieces = 0;
    for (auto* m = list.FirstChildElement("musicfiles")->FirstChildElement("music"); m;
         m = m->NextSiblingElement("music"), ++pieces) {
        std::string bytes;
        ASSERT_TRUE(archive->readFile(m->Attribute("file"), bytes)) << m->Attribute("file");
        EXPECT_EQ(bytes.compare(0, 4, "OggS"), 0) << m->Attribute("file");
    }
    EXPECT_GE(pieces, 2);
}

// Glyph i of the atlas lies in column i % 16, row i / 16 of 32-pixel cells;
// character c is glyph c - 32 of set 0 and 128 + c - 32 of set 1, and the
// translations' letters beyond ASCII follow '~' as the codes 127 on.
TEST_P(DataArchive, FontAtlasHasEveryCharacterInBothSetsInsideItsCell) {
    const auto list = archive->readListFile("data/textures.dat", 7);
    ASSERT_TRUE(list.has_value());
    Loaded atlas(archive->loadRgbaImage("data/" + (*list)[0]));
    ASSERT_NE(atlas.s, nullptr);
    ASSERT_EQ(atlas.s->width, 512);
    ASSERT_EQ(atlas.s->height, 512);
    auto cellInk = [&](int glyph, std::vector<Uint8>* shape) {
        int ink = 0, frame = 0;
        const int left = (glyph % 16) * 32, top = (glyph / 16) * 32;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const Uint8 a = atlas.texel(left + x, top + y)[3];
                if (shape) shape->push_back(a);
                if (a > 128) ++ink;
                if ((x == 0 || y == 0 || x == 31 || y == 31) && a > 0) ++frame;
            }
        EXPECT_EQ(frame, 0) << "glyph " << glyph << " touches its cell border";
        return ink;
    };
    std::vector<std::vector<Uint8>> hud;
    for (int set = 0; set < 2; ++set) {
        EXPECT_EQ(cellInk(set * 128, nullptr), 0) << "the blank of set " << set;
        const int end = kFirstExtraLetterCode + static_cast<int>(kHudExtraLetterCount);
        for (int c = 33; c < end; ++c) {
            std::vector<Uint8> shape;
            EXPECT_GT(cellInk(set * 128 + c - 32, &shape), 3) << "set " << set << " char " << c;
            if (set == 1) hud.push_back(std::move(shape));
        }
    }
    // No two HUD glyphs may look alike: they differ in many texels.
    for (std::size_t a = 0; a < hud.size(); ++a)
        for (std::size_t b = a + 1; b < hud.size(); ++b) {
            int differing = 0;
            for (std::size_t i = 0; i < hud[a].size(); ++i)
                if (std::abs(hud[a][i] - hud[b][i]) > 100) ++differing;
            EXPECT_GT(differing, 12) << "codes " << 33 + a << " and " << 33 + b;
        }
}

// Across every edge of the box, the texels on either side must match about
// as well as neighbouring texels inside one face do.
TEST_P(DataArchive, SkyFacesMeetWithoutSeams) {
    tinyxml2::XMLDocument sky;
    ASSERT_TRUE(archive->loadXmlDocument("data/sky_arctic.xml", sky));
    std::vector<std::unique_ptr<Loaded>> faces;
    for (auto* image = sky.FirstChildElement("skybox")->FirstChildElement("image"); image;
         image = image->NextSiblingElement("image")) {
        faces.push_back(std::make_unique<Loaded>(
            archive->loadRgbaImage(std::string("data/") + image->Attribute("file"))));
        ASSERT_NE(faces.back()->s, nullptr);
    }
    ASSERT_EQ(faces.size(), 6u);
    const int n = faces[0]->s->width;

    // (s, t) of a box point on the face of `slot`, or false when the point
    // lies off that face.
    auto faceCoordinates = [](int slot, std::array<float, 3> p, float& s, float& t) {
        const SkyFace& f = skyFaceForSlot(slot);
        const auto o = skyPointAt(f, 0, 0), ps = skyPointAt(f, 1, 0), pt = skyPointAt(f, 0, 1);
        float ds = 0, dt = 0, ls = 0, lt = 0;
        for (int i = 0; i < 3; ++i) {
            ds += (p[i] - o[i]) * (ps[i] - o[i]), ls += (ps[i] - o[i]) * (ps[i] - o[i]);
            dt += (p[i] - o[i]) * (pt[i] - o[i]), lt += (pt[i] - o[i]) * (pt[i] - o[i]);
        }
        s = ds / ls, t = dt / lt;
        const float plane = f.nx != 0 ? p[0] - o[0] : f.ny != 0 ? p[1] - o[1] : p[2] - o[2];
        return std::fabs(plane) < 0.01f && s >= 0 && s <= 1 && t >= 0 && t <= 1;
    };
    auto colourAt = [&](int slot, float s, float t) {
        const int x = std::clamp(static_cast<int>(s * n), 0, n - 1);
        const int y = std::clamp(static_cast<int>(t * n), 0, n - 1);
        const Uint8* c = faces[slot]->texel(x, y);
        return std::array<int, 3>{c[0], c[1], c[2]};
    };
    auto difference = [](std::array<int, 3> a, std::array<int, 3> b) {
        return (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2])) / 3.0;
    };

    for (int slot = 0; slot < 6; ++slot) {
        const SkyFace& face = skyFaceForSlot(slot);
        // The four edges: t = 0, t = 1, s = 0, s = 1, walked texel by texel.
        for (int edge = 0; edge < 4; ++edge) {
            double across = 0, inside = 0;
            int matched = 0;
            for (int i = 0; i < n; ++i) {
                const float along = (i + 0.5f) / n, half = 0.5f / n;
                float s = along, t = along, sOut = along, tOut = along, sIn = along, tIn = along;
                if (edge == 0) t = half, tOut = -half, tIn = 3 * half;
                if (edge == 1) t = 1 - half, tOut = 1 + half, tIn = 1 - 3 * half;
                if (edge == 2) s = half, sOut = -half, sIn = 3 * half;
                if (edge == 3) s = 1 - half, sOut = 1 + half, sIn = 1 - 3 * half;
                // Just past the edge, pushed out onto the box along its direction.
                auto p = skyPointAt(face, sOut, tOut);
                const float m = std::max({std::fabs(p[0]), std::fabs(p[1]), std::fabs(p[2])});
                for (float& v : p) v *= kSkyHigh / m;
                for (int other = 0; other < 6; ++other) {
                    float so, to;
                    if (other == slot || !faceCoordinates(other, p, so, to)) continue;
                    across += difference(colourAt(slot, s, t), colourAt(other, so, to));
                    inside += difference(colourAt(slot, s, t), colourAt(slot, sIn, tIn));
                    ++matched;
                    break;
                }
            }
            ASSERT_GT(matched, n * 9 / 10) << "face " << slot << " edge " << edge;
            EXPECT_LT(across / matched, 2.0 * inside / matched + 3.0)
                << "face " << slot << " edge " << edge;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ProgramFiles, DataArchive, ::testing::ValuesIn(programFiles()));

}  // namespace
}  // namespace mossbrick

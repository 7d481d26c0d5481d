// Writes the frame of the frame benchmark for every block style, on the
// showcase field and on the largest field, and the frame as the game draws
// it (sky, textures, mouse cursor, HUD, the fast preset's reflective body)
// with the medium and fast presets' looks, as PPM
// pictures: to compare the pictures of two builds pixel by pixel when a
// change is meant to cost less without being seen (e.g.
// `compare -metric AE a/6_large.ppm b/6_large.ppm null:`).
// Needs an X display with GL:
//   tests/gui/with_xvfb.sh build/bench/frame_shots DIR [WIDTH HEIGHT]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "archive/resource_archive.h"
#include "common/log.h"
#include "game/presentation.h"
#include "options/options.h"
#include "options/options_file.h"
#include "render/gl/gl_context_objects.h"
#include "tests/support/showcase_field.h"
#include "tests/support/showcase_frame.h"

using namespace mossbrick;

namespace {

bool writePpm(const std::string& path, const GlxCanvas& canvas) {
    const auto pixels = canvas.readPixels();
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    std::fprintf(out, "P6\n%d %d\n255\n", canvas.width(), canvas.height());
    const std::size_t row = static_cast<std::size_t>(canvas.width()) * 3;
    // Bottom row first in GL, top row first in the picture.
    for (int y = canvas.height() - 1; y >= 0; --y)
        std::fwrite(pixels.data() + static_cast<std::size_t>(y) * row, 1, row, out);
    return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: frame_shots DIR [WIDTH HEIGHT]\n");
        return 2;
    }
    const std::string dir = argv[1];
    const int width = argc == 4 ? std::atoi(argv[2]) : 512;
    const int height = argc == 4 ? std::atoi(argv[3]) : 512;
    GlxCanvas canvas(width, height);
    if (!canvas.valid()) {
        std::fprintf(stderr, "no X display with GL; run under tests/gui/with_xvfb.sh\n");
        return 1;
    }
    struct Field {
        const char* name;
        int width, height, filledRows;
    } fields[] = {{"showcase", 9, 18, 12}, {"large", 15, 30, 20}};
    LogCapture quiet;  // the fields' teardown lines
    GlContextObjects gl;
    for (const Field& f : fields)
        for (int style = 0; style <= 6; ++style) {
            options.block_style = style;
            SilentPresentation view;
            auto field = makeShowcaseField(view, 7, f.filledRows, f.width, f.height);
            prepareShowcaseFrame(width, height);
            drawShowcaseFrame(*field, gl);
            const std::string path = dir + "/" + std::to_string(style) + "_" + f.name + ".ppm";
            if (!writePpm(path, canvas)) {
                std::fprintf(stderr, "cannot write %s\n", path.c_str());
                return 1;
            }
            canvas.swap();
        }
    gl.deleteAll();

    const Options saved = options;
    const ResourceArchive archive("", "/proc/self/exe");
    for (int preset : {2, 3})
        for (const Field& f : fields)
            for (int style = 0; style <= 6; ++style) {
                options = saved;
                applyPreset(options, preset);
                options.block_style = style;
                SilentPresentation view;
                auto field = makeShowcaseField(view, 7, f.filledRows, f.width, f.height);
                const std::string path = dir + "/game" + std::to_string(preset) + "_" +
                                         std::to_string(style) + "_" + f.name + ".ppm";
                GameFrame frame(archive, width, height);
                frame.draw(*field);
                if (!writePpm(path, canvas)) {
                    std::fprintf(stderr, "cannot write %s\n", path.c_str());
                    return 1;
                }
                canvas.swap();
            }
    options = saved;
    return 0;
}

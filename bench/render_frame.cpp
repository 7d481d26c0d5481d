// The cost of one frame of a fixed, well-filled field in every block style
// (6 is the metaball style) on the 9 x 18 showcase field and on the largest
// field (15 x 30) two thirds full, and of the beveled style's frame with a
// burst of 20 x 9 particles under an active blur layer, at 512 x 512 (the
// game view's size), against an empty frame (clear and swap) in the same
// run. Also one tile's metaball surface with the field cached per grid
// point against evaluated per cube corner (no GL); and the frame as the game
// draws it (BM_GameFrame: sky, textures from the data archive this program
// carries, mouse cursor, HUD, the fast preset's reflective body) with the
// process's CPU time per frame, and its layers one at a time.
// Needs an X display with GL; pinned to two cores, repeated, interleaved:
//   taskset -c 2,3 tests/gui/with_xvfb.sh build/bench/render_frame_bench
//       --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// After the timings it prints each style's frame time as a multiple of the
// empty frame's.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "archive/resource_archive.h"
#include "common/frame_stats.h"
#include "common/log.h"
#include "game/presentation.h"
#include "game/tile.h"
#include "options/options.h"
#include "options/options_file.h"
#include "render/geometry/billboard_system.h"
#include "render/geometry/blur_texture.h"
#include "render/geometry/metaballs.h"
#include "render/gl/gl_context_objects.h"
#include "tests/support/showcase_field.h"
#include "tests/support/showcase_frame.h"

namespace {

using namespace mossbrick;

constexpr int kSize = 512;
GlxCanvas* canvas = nullptr;

void finishFrame() {
    canvas->swap();
    glFinish();
}

void BM_EmptyFrame(benchmark::State& state) {
    prepareShowcaseFrame(kSize, kSize);
    for (auto _ : state) {
        drawEmptyFrame();
        finishFrame();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void styleFrame(benchmark::State& state, int width, int height, int filledRows) {
    const Options saved = options;
    options.block_style = static_cast<int>(state.range(0));
    LogCapture quiet;  // the field's teardown lines
    SilentPresentation view;
    auto field = makeShowcaseField(view, 7, filledRows, width, height);
    prepareShowcaseFrame(kSize, kSize);
    GlContextObjects gl;
    int triangles = 0;
    for (auto _ : state) {
        triangleCount = 0;
        drawShowcaseFrame(*field, gl);
        finishFrame();
        triangles = triangleCount;
    }
    state.counters["triangles"] = triangles;
    state.counters["blocks"] = occupiedCells(*field);
    gl.deleteAll();
    options = saved;
}

void BM_StyleFrame(benchmark::State& state) {
    styleFrame(state, 9, 18, 12);
}
BENCHMARK(BM_StyleFrame)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

void BM_LargeFieldFrame(benchmark::State& state) {
    styleFrame(state, 15, 30, 20);
}
BENCHMARK(BM_LargeFieldFrame)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

// A row of nine blocks bursting (emitter 0, 20 particles each, as the
// "particles" option of the faster presets) while its blur layer shows
// the previous frame behind the scene.
void BM_BurstFrame(benchmark::State& state) {
    const Options saved = options;
    options.block_style = 3;
    options.blur = true;
    SilentPresentation view;
    auto field = makeShowcaseField(view);
    prepareShowcaseFrame(kSize, kSize);
    GlContextObjects gl;
    gl.blur.create(kSize, kSize);
    BlurTexture blur;
    BillboardSystem particles(blur);
    particles.emitter_kind = 0;
    for (int column = 0; column < 9; ++column)
        particles.emit(20, 2 + column % 4, Point3{column + 0.5f, 4.5f, 0.5f}, 0);
    int triangles = 0;
    for (auto _ : state) {
        triangleCount = 0;
        drawShowcaseFrame(*field, gl, blur, particles, kSize, kSize);
        finishFrame();
        triangles = triangleCount;
    }
    state.counters["triangles"] = triangles;
    state.counters["particles"] = static_cast<double>(particles.particles().size());
    state.counters["layers"] = static_cast<double>(blur.layers().size());
    gl.deleteAll();
    options = saved;
}
BENCHMARK(BM_BurstFrame)->Unit(benchmark::kMicrosecond);

// The frame as the game draws it (sky, textures, mouse cursor, HUD, and the
// fast preset's reflective body), with the looks of a speed preset
// (2 "medium", 3 "fast"), per block style, on the showcase field (0) or the
// largest field two thirds full (1). The CPU column is the whole process's
// (the rasteriser's threads included), per frame.
void BM_GameFrame(benchmark::State& state) {
    const Options saved = options;
    applyPreset(options, static_cast<int>(state.range(0)));
    options.block_style = static_cast<int>(state.range(1));
    const bool large = state.range(2) != 0;
    LogCapture quiet;  // the loaders' and the field's teardown lines
    const ResourceArchive archive("", "/proc/self/exe");
    SilentPresentation view;
    auto field = large ? makeShowcaseField(view, 7, 20, 15, 30) : makeShowcaseField(view);
    GameFrame frame(archive, kSize, kSize);
    int triangles = 0;
    for (auto _ : state) {
        triangleCount = 0;
        frame.draw(*field);
        finishFrame();
        triangles = triangleCount;
    }
    state.counters["triangles"] = triangles;
    options = saved;
}
BENCHMARK(BM_GameFrame)
    ->ArgsProduct({{2, 3}, benchmark::CreateDenseRange(0, 6, 1), {0, 1}})
    ->ArgNames({"preset", "style", "large"})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// The medium preset's frame of the beveled style on the showcase field,
// one layer alone, for each layer's share of BM_GameFrame: 1 the sky, 2
// the scene (cursor, playfield), 4 the HUD, and 8 the background picture
// that shows with the sky off. Each frame is cleared and swapped.
void BM_GameFrameLayer(benchmark::State& state) {
    const Options saved = options;
    applyPreset(options, 2);
    options.block_style = 3;
    unsigned layers = static_cast<unsigned>(state.range(0));
    if (layers == 8) {
        options.draw_skybox = false;
        layers = kSkyLayer;
    }
    LogCapture quiet;  // the loaders' and the field's teardown lines
    const ResourceArchive archive("", "/proc/self/exe");
    SilentPresentation view;
    auto field = makeShowcaseField(view);
    GameFrame frame(archive, kSize, kSize);
    for (auto _ : state) {
        frame.draw(*field, layers);
        finishFrame();
    }
    options = saved;
}
BENCHMARK(BM_GameFrameLayer)
    ->Arg(kSkyLayer)
    ->Arg(kSceneLayer)
    ->Arg(kHudLayer)
    ->Arg(8)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

struct CountingSink : MetaballVertexSink {
    int vertices = 0;
    void vertex(const MetaballVertex&) override { ++vertices; }
};

// One full 3 x 3 tile at the default grid: 0 with the grid-point cache, 1
// evaluating the eight corners of every cube.
void BM_MetaballTile(benchmark::State& state) {
    Tile tile(0, 0, 0);
    for (Block& block : tile.cells) block.color = 2 + (&block - tile.cells) % 4;
    Metaballs balls;
    balls.fillFromTile(tile);
    const auto sampling =
        state.range(0) == 0 ? Metaballs::Sampling::kCached : Metaballs::Sampling::kPerCorner;
    CountingSink sink;
    for (auto _ : state) {
        sink.vertices = 0;
        balls.polygonise(sink, sampling);
        benchmark::DoNotOptimize(sink.vertices);
    }
    state.counters["vertices"] = sink.vertices;
}
BENCHMARK(BM_MetaballTile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Keeps the wall-clock time of every benchmark (the median when it was
// repeated) so the ratios can be printed at the end. Wall-clock, because
// the rasteriser works on threads of its own.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration)
                singles[name] = run.GetAdjustedRealTime();
        }
    }
    double time(const std::string& name) const {
        auto m = medians.find(name);
        return m != medians.end() ? m->second : singles.at(name);
    }
    std::map<std::string, double> medians, singles;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    GlxCanvas glx(kSize, kSize);
    if (!glx.valid()) {
        std::fprintf(stderr, "no X display with GL; run under tests/gui/with_xvfb.sh\n");
        return 1;
    }
    canvas = &glx;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [name, median] : reporter.medians) reporter.singles.emplace(name, median);
    if (!reporter.singles.count("BM_EmptyFrame")) return 0;
    const double empty = reporter.time("BM_EmptyFrame");
    if (empty <= 0) return 0;
    std::printf("\nframe time relative to an empty frame (clear and swap), 512 x 512:\n");
    for (const auto& [name, single] : reporter.singles)
        if (name != "BM_EmptyFrame" && name.rfind("BM_MetaballTile", 0) != 0)
            std::printf("  %-18s %6.2f x\n", name.c_str(), reporter.time(name) / empty);
    if (reporter.singles.count("BM_MetaballTile/0") && reporter.singles.count("BM_MetaballTile/1"))
        std::printf("\none metaball tile, field per cube corner against cached: %.2f x\n",
                    reporter.time("BM_MetaballTile/1") / reporter.time("BM_MetaballTile/0"));
    return 0;
}

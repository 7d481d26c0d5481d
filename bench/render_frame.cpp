// The cost of one frame of a fixed, well-filled field in every block style,
// at 512 x 512, against an empty frame (clear and swap) in the same run.
// Needs an X display with GL:
//   tests/gui/with_xvfb.sh build/bench/render_frame_bench --benchmark_repetitions=5
// After the timings it prints each style's frame time as a multiple of the
// empty frame's.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "common/frame_stats.h"
#include "game/presentation.h"
#include "options/options.h"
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

void BM_StyleFrame(benchmark::State& state) {
    const Options saved = options;
    options.block_style = static_cast<int>(state.range(0));
    SilentPresentation view;
    auto field = makeShowcaseField(view);
    prepareShowcaseFrame(kSize, kSize);
    int triangles = 0;
    for (auto _ : state) {
        triangleCount = 0;
        drawShowcaseFrame(*field);
        finishFrame();
        triangles = triangleCount;
    }
    state.counters["triangles"] = triangles;
    state.counters["blocks"] = occupiedCells(*field);
    options = saved;
}
BENCHMARK(BM_StyleFrame)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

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
        if (name != "BM_EmptyFrame")
            std::printf("  %-18s %6.2f x\n", name.c_str(), reporter.time(name) / empty);
    return 0;
}

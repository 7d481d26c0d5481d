#pragma once
// Records what a loader reports to its loading progress: one line a call
// ("begin <label>", "range <min>..<max>", "finish <label>") and the number of
// steps; with kListSteps every step is also a "step" line among the calls.
#include <string>
#include <string_view>
#include <vector>

#include "common/loading_progress.h"

namespace mossbrick::testing {

class LoadingRecorder final : public LoadingProgress {
  public:
    enum Steps { kCountSteps, kListSteps };
    LoadingRecorder() = default;
    explicit LoadingRecorder(Steps steps) : listSteps_(steps == kListSteps) {}

    void begin(std::string_view label) override { calls.push_back("begin " + std::string(label)); }
    void setRange(float minimum, float maximum) override {
        calls.push_back("range " + std::to_string(static_cast<int>(minimum)) + ".." +
                        std::to_string(static_cast<int>(maximum)));
    }
    void step() override {
        ++steps;
        if (listSteps_) calls.push_back("step");
    }
    void finish(std::string_view label) override {
        calls.push_back("finish " + std::string(label));
    }

    std::vector<std::string> calls;
    int steps = 0;

  private:
    bool listSteps_ = false;
};

}  // namespace mossbrick::testing

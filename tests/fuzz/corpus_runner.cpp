// Feeds committed inputs to a fuzz target without libFuzzer, so the seed
// corpus and every input that once found a fault run as ordinary tests in
// every build. Usage: corpus_<target> FILE-OR-FOLDER...
// Each input runs in a process of its own: a fault names its file, and an
// input that takes longer than kSecondsPerInput counts as a hang.
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_target.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned kSecondsPerInput = 20;

std::vector<fs::path> inputsOf(const char* argument) {
    std::vector<fs::path> inputs;
    const fs::path path(argument);
    if (fs::is_directory(path)) {
        for (const auto& entry : fs::directory_iterator(path))
            if (entry.is_regular_file()) inputs.push_back(entry.path());
        std::sort(inputs.begin(), inputs.end());
    } else {
        inputs.push_back(path);
    }
    return inputs;
}

bool runOne(const fs::path& input) {
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << input << "\n";
        return false;
    }
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    std::cout << std::flush;
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // A hang ends with SIGALRM; so does the input when the test is killed.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        alarm(kSecondsPerInput);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        std::exit(0);  // at-exit checks (leaks) run in the child
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    std::string what = "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
        what = "hangs (more than " + std::to_string(kSecondsPerInput) + " s)";
    else if (WIFSIGNALED(status))
        what = "signal " + std::to_string(WTERMSIG(status));
    std::cerr << "FAULT on " << input << ": " << what << "\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    int inputs = 0, faults = 0;
    for (int i = 1; i < argc; ++i) {
        for (const fs::path& input : inputsOf(argv[i])) {
            ++inputs;
            if (!runOne(input)) ++faults;
        }
    }
    std::cout << inputs << " inputs, " << faults << " faults\n";
    // No input at all means a corpus went missing: that is a fault too.
    return inputs > 0 && faults == 0 ? 0 : 1;
}

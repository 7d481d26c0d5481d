/*
 * Gives 15-bit draws from two separate PCG32 states, so drawing from one never moves the other. A
 * scripted source, while set, answers for both and draws advance neither state. seedRand15 touches
 * the rules' generator alone.
 */
#include "common/random.h"

#include <cassert>
#include <ctime>

namespace mossbrick {
namespace {

// PCG32 (XSH RR): small, fast and with good statistics; the top 15 bits of
// each output make rand15.
struct Pcg32 {
    std::uint64_t state = 0x853c49e6748fea9bULL;
    static constexpr std::uint64_t kIncrement = 0xda3e39cb94b95bdbULL;

    void seed(std::uint32_t value) {
        // Starting from zero drops all trace of earlier draws, so equal seeds give equal
        // sequences.
        state = 0;
        next();
        state += value;
        next();
    }

    std::uint32_t next() {
        std::uint64_t old = state;
        state = old * 6364136223846793005ULL + kIncrement;
        auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<std::uint32_t>(old >> 59u);
        // With rot 0 the left shift would be 32, which is undefined; the mask makes it 0.
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
};

Pcg32 generator;
Pcg32 effectsGenerator = [] {
    Pcg32 seeded;
    seeded.seed(static_cast<std::uint32_t>(std::time(nullptr)));
    return seeded;
}();
std::function<int()> scriptedSource;

int drawFrom(Pcg32& source) {
    if (scriptedSource) {
        int value = scriptedSource();
        assert(value >= 0 && value < kRand15Range && "a scripted rand15 must stay in 0..32767");
        return value;
    }
    // Dropping 17 of 32 bits leaves 0..32767.
    return static_cast<int>(source.next() >> 17);
}

}  // namespace

int rand15() {
    return drawFrom(generator);
}

int effectsRand15() {
    return drawFrom(effectsGenerator);
}

void seedRand15(std::uint32_t seed) {
    generator.seed(seed);
}

void setRand15Source(std::function<int()> source) {
    scriptedSource = std::move(source);
}

}  // namespace mossbrick

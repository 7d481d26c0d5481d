#pragma once
// rand15: the game's only random source, uniform integers 0..32767. Every
// formula scales it explicitly (floor(rand15 * 3 / 32768)), so the range is
// part of the behaviour. One generator for the whole program, seeded once at
// start-up; a seeded game replays exactly.
#include <cstdint>
#include <functional>

namespace mossbrick {

constexpr int kRand15Range = 32768;

int rand15();

void seedRand15(std::uint32_t seed);

// Replaces the generator with a scripted source (tests that need particular
// draws); an empty function goes back to the seeded generator.
void setRand15Source(std::function<int()> source);

}  // namespace mossbrick

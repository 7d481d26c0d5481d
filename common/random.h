#pragma once
// rand15: the game's only random source, uniform integers 0..32767. Every
// formula scales it explicitly (floor(rand15 * 3 / 32768)), so the range is
// part of the behaviour. One generator for the game's rules, seeded at
// start-up and again at the start of every player's game (the seed goes into
// its replay); a seeded game replays exactly.
//
// What only decorates the screen and the speakers (particles, the order of
// the music) draws from effectsRand15, a generator of its own: how many
// particles a machine shows must not change the tiles a game gets.
#include <cstdint>
#include <functional>

namespace mossbrick {

constexpr int kRand15Range = 32768;

int rand15();

void seedRand15(std::uint32_t seed);

// The same range from the decoration's generator (seeded from the time at
// program start).
int effectsRand15();

// Replaces both generators with a scripted source (tests that need
// particular draws); an empty function goes back to the seeded generators.
void setRand15Source(std::function<int()> source);

}  // namespace mossbrick

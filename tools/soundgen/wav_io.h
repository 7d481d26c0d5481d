// RIFF WAVE files: the effects and voices are written as 16-bit mono PCM at
// 22050 Hz; the speech synthesiser's output is read back the same way.
#pragma once

#include <optional>
#include <string>

#include "dsp.h"

namespace soundgen {

// Writes the signal (range -1..1) with a little seeded dither, so that
// quiet fades stay smooth. False when the file cannot be written.
bool writeWav(const std::string& path, const Signal& signal);

// Reads 16-bit PCM (the first channel when there are more), with the
// file's own rate in `rate`. Empty when the file is not such a WAVE file.
std::optional<Signal> readWav(const std::string& path, int& rate);

// Rounds to 16 bits with triangular dither from a fixed seed.
std::vector<std::int16_t> toPcm16(const Signal& signal, std::uint32_t seed);

}  // namespace soundgen

// The announcer: the spoken cues, synthesised by espeak-ng and then made
// deeper, warmer and rounder by our own processing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dsp.h"

namespace soundgen {

struct Voice {
    std::string file;  // below data/ of the archive
    std::string words;
};

const std::vector<Voice>& voices();

// Runs the speech synthesiser (program path `espeak`) for the words into
// `scratchWav` and shapes the result. Empty when the synthesiser fails.
std::optional<Signal> speak(const std::string& espeak, const std::string& words,
                            const std::string& scratchWav);

// The shaping alone, for a signal at `rate` Hz: resampled to the game's
// rate and a little lower, levelled, compressed, given a room and faded.
Signal shapeVoice(const Signal& raw, int rate);

}  // namespace soundgen

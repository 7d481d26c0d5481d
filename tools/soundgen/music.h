// The game's two pieces of music, composed here note by note and rendered
// with our own instruments.
#pragma once

#include <string>
#include <vector>

#include "music_synth.h"

namespace soundgen {

struct Piece {
    std::string file;   // archive path, as music/music.xml lists it
    std::string title;  // shown when the piece starts
    Stereo (*render)();
};

const std::vector<Piece>& pieces();

Stereo renderMossGarden();
Stereo renderStoneSteps();

// A melody line such as "E5:1.5 D5:.5 r:1": note name and octave (or r for
// a rest), a colon and the length in beats. Aborts on a malformed line, so
// a mistake in a tune stops the build instead of sounding wrong.
struct MelodyNote {
    double beat;   // from the start of the line
    double beats;  // length
    int midi;      // -1 for a rest
};
std::vector<MelodyNote> parseMelody(const std::string& line, double expectedBeats);

}  // namespace soundgen

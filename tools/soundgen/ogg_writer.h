// Ogg Vorbis files of the music, encoded with libvorbisenc.
#pragma once

#include <string>

#include "music_synth.h"

namespace soundgen {

// Encodes both channels at 22050 Hz with variable bit rate `quality`
// (-0.1 .. 1). The stream's serial number is fixed, so the same music gives
// the same file. False when the encoder or the file fails.
bool writeOgg(const std::string& path, const Stereo& music, float quality);

}  // namespace soundgen

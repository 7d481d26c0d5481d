/*
 * Converts between float signals and 16-bit PCM WAV files. Writing dithers the signal, builds the
 * whole file in memory and stores it in one go; reading loads the whole file and walks its chunks
 * until it meets the samples. Both go through little-endian helpers, so the byte order of the
 * machine does not matter.
 */
#include "wav_io.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace soundgen {
namespace {

void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

std::uint32_t get32(const std::string& in, std::size_t at) {
    std::uint32_t v = 0;
    // The caller makes sure that four bytes exist at `at`. The unsigned cast keeps bytes from 0x80
    // up from being sign-extended over the others.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[at + i]);
    return v;
}

std::uint16_t get16(const std::string& in, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(in[at]) |
                                      (static_cast<unsigned char>(in[at + 1]) << 8));
}

}  // namespace

std::vector<std::int16_t> toPcm16(const Signal& signal, std::uint32_t seed) {
    Noise noise(seed);
    std::vector<std::int16_t> pcm(signal.size());
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const float dither = (noise.uniform() - noise.uniform());  // +-1 LSB, triangular
        const double v = std::round(signal[i] * 32767.0 + dither);
        // Loud samples are clipped instead of wrapping round; -32768 is left out, so both halves
        // have the same range.
        pcm[i] = static_cast<std::int16_t>(std::clamp(v, -32767.0, 32767.0));
    }
    return pcm;
}

bool writeWav(const std::string& path, const Signal& signal) {
    // The seed depends on the length alone, so no clock or shared state enters the dither.
    const std::vector<std::int16_t> pcm =
        toPcm16(signal, 0x5EED + static_cast<std::uint32_t>(signal.size()));
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    std::string out = "RIFF";
    // Counts all bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the data
    // header, then the samples.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (std::int16_t v : pcm) put16(out, static_cast<std::uint16_t>(v));
    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

std::optional<Signal> readWav(const std::string& path, int& rate) {
    std::ifstream file(path, std::ios::binary);
    const std::string in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as empty and fails here too.
    if (in.size() < 12 || in.compare(0, 4, "RIFF") != 0 || in.compare(8, 4, "WAVE") != 0) return {};
    int channels = 0, bits = 0;
    std::size_t at = 12;
    while (at + 8 <= in.size()) {
        const std::string id = in.substr(at, 4);
        std::size_t size = get32(in, at + 4);
        const std::size_t body = at + 8;
        // A synthesiser writing to a pipe leaves the sizes open; take what is there.
        size = std::min(size, in.size() - body);
        if (id == "fmt " && size >= 16) {
            // Only plain PCM is accepted. `rate` is written as soon as this chunk is read, even if
            // the call later returns nothing.
            if (get16(in, body) != 1) return {};
            channels = get16(in, body + 2);
            rate = static_cast<int>(get32(in, body + 4));
            bits = get16(in, body + 14);
        } else if (id == "data") {
            // Channels are still 0 if the data comes before the format chunk, so such a file is
            // rejected.
            if (channels < 1 || bits != 16) return {};
            // Only the first channel is kept: in stereo a frame is 4 bytes and the read takes the
            // first 2. A partial frame at the end is dropped.
            const std::size_t frames = size / (2 * channels);
            Signal s(frames);
            for (std::size_t i = 0; i < frames; ++i)
                s[i] = static_cast<std::int16_t>(get16(in, body + i * 2 * channels)) / 32768.0f;
            return s;
        }
        // Chunks are padded to an even length, so one of 5 bytes takes up 6.
        at = body + size + (size & 1);
    }
    return {};
}

}  // namespace soundgen

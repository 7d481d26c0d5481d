// A replay file as a damaged or hostile upload may hold it: decoded the way
// the game and the score server decode it, then, when it is accepted,
// played headless for a while. With the first byte odd, the rest is taken
// as the record itself and given a valid header, checksum and compression,
// so the inputs reach the record's parser instead of stopping at the
// checksum.
#include <zlib.h>

#include <string>

#include "game/replay/replay_check.h"
#include "game/replay/replay_file.h"
#include "tests/fuzz/fuzz_target.h"

using namespace mossbrick;

namespace {

void put32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

std::string wrapped(const std::string& record) {
    uLongf packedSize = compressBound(static_cast<uLong>(record.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(record.data()), static_cast<uLong>(record.size()), 1);
    packed.resize(packedSize);
    const std::string_view version = replayGameVersion();
    std::string file = "MBRP";
    file.push_back(static_cast<char>(kReplayFormat));
    file.push_back(0);
    file.push_back(static_cast<char>(version.size()));
    file.append(version);
    put32(file, static_cast<std::uint32_t>(record.size()));
    put32(file, static_cast<std::uint32_t>(
                    crc32(0, reinterpret_cast<const Bytef*>(packed.data()), packedSize)));
    return file + packed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool recordOnly = (data[0] & 1) != 0;
    const ReplayReading reading = decodeReplay(recordOnly ? wrapped(rest) : rest);
    FUZZ_CHECK(reading.replay.has_value() == reading.error.empty());
    if (!reading.replay) return 0;

    // What is accepted is written back the same.
    const ReplayReading again = decodeReplay(encodeReplay(*reading.replay));
    FUZZ_CHECK(again.replay && again.replay->ticks.size() == reading.replay->ticks.size() &&
               again.replay->ops.size() == reading.replay->ops.size());
    const ReplayOutcome outcome = replayHeadless(*reading.replay, 3000);
    FUZZ_CHECK(outcome.ticks <= 3000);
    return 0;
}

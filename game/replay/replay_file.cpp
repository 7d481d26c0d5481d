/*
 * Turns a replay into a self-checking byte string and back, and moves it to and from disk. On the
 * way out recordOf lays the fields down with Writer, and encodeReplay compresses the result behind
 * a header. On the way in readReplayFile bounds the size, decodeReplay checks the header and
 * checksum before unpacking, and parseRecord walks the record with Reader. The record carries no
 * field names, so recordOf and parseRecord must agree on order and width; change both together,
 * along with kReplayFormat. Failures travel as text in ReplayReading, where an empty error means
 * success.
 */
#include "game/replay/replay_file.h"

#include <zlib.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <system_error>

#include "common/atomic_file.h"

#ifndef MOSSBRICK_VERSION
#error "the replay file needs the game's version (MOSSBRICK_VERSION)"
#endif

namespace mossbrick {
namespace {

// No terminating zero, so users must pass sizeof kMagic as the length.
constexpr char kMagic[4] = {'M', 'B', 'R', 'P'};
constexpr unsigned kOpCountMask = 0x0f;
// Counts 0 to 14 sit in the flags byte itself. 14 operations give 0x0e; 15 give 0x0f followed by
// the varint 15.
constexpr unsigned kOpCountFollows = 0x0f;
constexpr unsigned kNewFrameTime = 0x10;

class Writer {
  public:
    // Masks to the low byte, which lets the wider writers pass a shifted value without trimming
    // it.
    void u8(unsigned value) { bytes.push_back(static_cast<char>(value & 0xff)); }
    void u16(unsigned value) {
        u8(value);
        u8(value >> 8);
    }
    void u32(std::uint32_t value) {
        for (int i = 0; i < 4; ++i) u8(value >> (8 * i));
    }
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void i64(std::int64_t value) {
        const auto bits = static_cast<std::uint64_t>(value);
        u32(static_cast<std::uint32_t>(bits));
        u32(static_cast<std::uint32_t>(bits >> 32));
    }
    // Stores the bit pattern, not a rounded text form, so the reader gets exactly the same float.
    void f32(float value) { u32(std::bit_cast<std::uint32_t>(value)); }
    // Seven bits per byte, lowest first; a set top bit says another byte follows. 300 becomes 0xac
    // 0x02: the low seven bits 0x2c with the top bit set, then 300 >> 7 = 2.
    void varint(std::uint64_t value) {
        while (value >= 0x80) {
            u8(static_cast<unsigned>(value) | 0x80);
            value >>= 7;
        }
        u8(static_cast<unsigned>(value));
    }
    void text(std::string_view value) { bytes.append(value); }

    std::string bytes;
};

// Reads from a byte range; any read past its end sets `failed` and yields
// zeros, so a parser checks once where it matters.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    unsigned u8() {
        // The cursor never moves past the end, which keeps the subtraction in left() and text()
        // from wrapping.
        if (at_ >= bytes_.size()) {
            failed = true;
            return 0;
        }
        // The unsigned char step keeps bytes from 0x80 up from being sign-extended where char is
        // signed.
        return static_cast<unsigned char>(bytes_[at_++]);
    }
    unsigned u16() {
        // Read in a statement of its own: the operands of | have no fixed order, so two u8() calls
        // in one expression could swap the bytes. i64 does the same with its halves.
        const unsigned low = u8();
        return low | (u8() << 8);
    }
    std::uint32_t u32() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(u8()) << (8 * i);
        return value;
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    std::int64_t i64() {
        const std::uint64_t low = u32();
        return static_cast<std::int64_t>(low | (static_cast<std::uint64_t>(u32()) << 32));
    }
    float f32() { return std::bit_cast<float>(u32()); }
    std::uint64_t varint() {
        std::uint64_t value = 0;
        // Ten bytes at most, with shifts 0 to 63; a tenth byte that still asks for more is a
        // failure. At the end of the input u8() yields 0, which ends the loop with `failed`
        // already set.
        for (int shift = 0; shift < 64; shift += 7) {
            const unsigned byte = u8();
            value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
            if ((byte & 0x80) == 0) return value;
        }
        failed = true;
        return 0;
    }
    std::string_view text(std::size_t length) {
        // Compares with what is left, since at_ + length could wrap. A failed read moves the
        // cursor to the end, so later byte reads fail too. The view returned points into the
        // caller's bytes and lives no longer than they do.
        if (bytes_.size() - at_ < length) {
            failed = true;
            at_ = bytes_.size();
            return {};
        }
        const std::string_view value = bytes_.substr(at_, length);
        at_ += length;
        return value;
    }
    std::size_t left() const { return bytes_.size() - at_; }
    std::string_view rest() const { return bytes_.substr(at_); }

    bool failed = false;

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

std::uint32_t crcOf(std::string_view bytes) {
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// replay.ops is one flat list for all ticks, taken in order, so it must hold at least as many
// entries as the tick.ops counts add up to.
std::string recordOf(const Replay& replay) {
    Writer out;
    out.u32(replay.seed);
    const ReplayRules& r = replay.rules;
    for (std::int32_t index :
         {r.game_style, r.game_length, r.tile_style, r.pwidth, r.pheight, r.game_physics})
        out.i32(index);
    out.f32(r.motion_smoothness);
    out.f32(r.settle_epsilon);
    out.f32(r.gravity_constant);
    out.i64(replay.levelUpOffset);
    out.u8(replay.startPaused ? 1 : 0);
    out.i32(replay.score);
    out.u32(static_cast<std::uint32_t>(replay.ticks.size()));

    // parseRecord starts from the same zeros. The first tick's positive frame time therefore
    // differs from the start value and is written out.
    float frameTime = 0;
    ClockMs clock = 0;
    std::size_t op = 0;
    for (const ReplayTick& tick : replay.ticks) {
        unsigned flags = tick.ops < kOpCountFollows ? tick.ops : kOpCountFollows;
        // Bits are compared instead of values, so 0.0 and -0.0 count as different and a NaN equals
        // itself; the reader's carried value then matches exactly.
        const bool newFrameTime =
            std::bit_cast<std::uint32_t>(tick.frameTime) != std::bit_cast<std::uint32_t>(frameTime);
        if (newFrameTime) flags |= kNewFrameTime;
        out.u8(flags);
        if ((flags & kOpCountMask) == kOpCountFollows) out.varint(tick.ops);
        if (newFrameTime) out.f32(tick.frameTime);
        // A recorded clock never runs back.
        out.varint(static_cast<std::uint64_t>(tick.clock > clock ? tick.clock - clock : 0));
        for (std::uint32_t i = 0; i < tick.ops; ++i)
            out.u8(static_cast<unsigned>(replay.ops[op++]));
        frameTime = tick.frameTime;
        // Keeps the highest clock so far, as the reader will. Clocks 100, 90, 120 are written as
        // steps 100, 0, 20 and read back as 100, 100, 120.
        clock = std::max(clock, tick.clock);
    }
    return out.bytes;
}

bool sensibleRules(const ReplayRules& r) {
    // The upper bound is exclusive: a count of 4 accepts 0 to 3. A choice added to a game option
    // needs its count raised here, or replays using it are refused.
    auto within = [](std::int32_t value, int count) { return value >= 0 && value < count; };
    // The options window's slider ranges, with room; finite always.
    auto plausible = [](float value, float low, float high) {
        return std::isfinite(value) && value >= low && value <= high;
    };
    return within(r.game_style, 4) && within(r.game_length, 4) && within(r.tile_style, 3) &&
           within(r.pwidth, 4) && within(r.pheight, 4) && within(r.game_physics, 3) &&
           plausible(r.motion_smoothness, 0, 1000) && plausible(r.settle_epsilon, 0, 10) &&
           plausible(r.gravity_constant, 0, 1000);
}

// The record after decompression; empty error when it is whole.
std::string parseRecord(std::string_view bytes, Replay& replay) {
    Reader in(bytes);
    replay.seed = in.u32();
    ReplayRules& r = replay.rules;
    for (std::int32_t* index :
         {&r.game_style, &r.game_length, &r.tile_style, &r.pwidth, &r.pheight, &r.game_physics})
        *index = in.i32();
    r.motion_smoothness = in.f32();
    r.settle_epsilon = in.f32();
    r.gravity_constant = in.f32();
    replay.levelUpOffset = in.i64();
    const unsigned paused = in.u8();
    replay.score = in.i32();
    const std::uint32_t tickCount = in.u32();
    // One check covers all the fixed fields, because reads past the end gave zeros. It must come
    // before the range checks, which would otherwise blame the settings for a short file.
    if (in.failed) return "the replay is cut short";
    if (paused > 1 || !sensibleRules(r)) return "the replay's game settings are out of range";
    // Each tick takes two bytes at least; a count beyond that is a lie.
    if (tickCount > in.left() / 2) return "the replay is cut short";
    // Far enough from the ends that the arithmetic on the level clock holds.
    if (replay.levelUpOffset < -(ClockMs{1} << 40) || replay.levelUpOffset > (ClockMs{1} << 40))
        return "the replay's level clock is out of range";
    replay.startPaused = paused == 1;

    // The count was bounded by the bytes left, so a false one cannot force a huge allocation: with
    // 1000 bytes left, at most 500 ticks are reserved.
    replay.ticks.reserve(tickCount);
    float frameTime = 0;
    ClockMs clock = 0;
    for (std::uint32_t t = 0; t < tickCount; ++t) {
        const unsigned flags = in.u8();
        // Bits 5 to 7 have no meaning in this format, so a byte such as 0x20 is refused.
        if (flags & ~(kOpCountMask | kNewFrameTime)) return "the replay is damaged (tick flags)";
        std::uint64_t ops = flags & kOpCountMask;
        if (ops == kOpCountFollows) ops = in.varint();
        // Without the flag the previous tick's value carries on. A first tick without it keeps the
        // initial 0 and fails the range check below.
        if (flags & kNewFrameTime) frameTime = in.f32();
        const std::uint64_t step = in.varint();
        // Each operation takes one byte, so a count above the bytes left cannot be met. Testing it
        // here also bounds the loop below and, with the record size capped by decodeReplay, lets
        // the count fit 32 bits.
        if (in.failed || ops > in.left()) return "the replay is cut short";
        // A frame of a second at most: anything longer is no frame the game
        // measures.
        if (!(frameTime > 0 && frameTime <= 1)) return "the replay's frame time is out of range";
        // Limits the step before it is added: a clock of at most 2^40 plus 2^32 cannot overflow.
        if (step > (std::uint64_t{1} << 32)) return "the replay's clock jumps too far";
        clock += static_cast<ClockMs>(step);
        if (clock > (ClockMs{1} << 40)) return "the replay's clock runs too far";
        for (std::uint64_t i = 0; i < ops; ++i) {
            const unsigned op = in.u8();
            // Checked before the cast, so replay.ops holds only known operations.
            if (op >= kControlOpCount) return "the replay is damaged (an unknown control)";
            replay.ops.push_back(static_cast<ControlOp>(op));
        }
        // The tick keeps the summed clock since the start, not the step stored in the file.
        replay.ticks.push_back({frameTime, clock, static_cast<std::uint32_t>(ops)});
    }
    if (in.left() != 0) return "the replay is damaged (bytes after its end)";
    return {};
}

}  // namespace

std::string_view replayGameVersion() {
    return MOSSBRICK_VERSION;
}

std::string encodeReplay(const Replay& replay) {
    const std::string record = recordOf(replay);
    // Goes in as the buffer's capacity and comes back as the length really used, hence the resize
    // afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(record.size()));
    std::string packed(packedSize, '\0');
    const int status = compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                                 reinterpret_cast<const Bytef*>(record.data()),
                                 static_cast<uLong>(record.size()), Z_BEST_COMPRESSION);
    // Empty is the failure signal writeReplayFile tests for; a successful result has at least its
    // header.
    if (status != Z_OK) return {};  // only out of memory
    packed.resize(packedSize);

    Writer out;
    out.text(std::string_view(kMagic, sizeof kMagic));
    out.u16(kReplayFormat);
    const std::string_view version = replayGameVersion();
    // The length takes one byte, so the version text must stay within 255 bytes.
    out.u8(static_cast<unsigned>(version.size()));
    out.text(version);
    out.u32(static_cast<std::uint32_t>(record.size()));
    // Covers the compressed bytes, so a reader can detect damage before it unpacks anything.
    out.u32(crcOf(packed));
    out.text(packed);
    return out.bytes;
}

ReplayReading decodeReplay(std::string_view bytes, std::string_view version) {
    ReplayReading reading;
    Reader in(bytes);
    // Input shorter than the magic gives an empty view and lands here too, not in the "cut short"
    // case.
    if (in.text(sizeof kMagic) != std::string_view(kMagic, sizeof kMagic)) {
        reading.error = "not a Mossbrick replay";
        return reading;
    }
    const unsigned format = in.u16();
    const std::string_view recordedBy = in.text(in.u8());
    const std::uint32_t recordSize = in.u32();
    const std::uint32_t crc = in.u32();
    if (in.failed) {
        reading.error = "the replay is cut short";
        return reading;
    }
    if (format != kReplayFormat) {
        reading.error = "the replay has format " + std::to_string(format) + "; this game reads " +
                        std::to_string(kReplayFormat);
        return reading;
    }
    if (recordedBy != version) {
        reading.error = "the replay was recorded by Mossbrick " + std::string(recordedBy) +
                        " and plays only there; this is Mossbrick " + std::string(version);
        return reading;
    }
    const std::string_view packed = in.rest();
    if (crcOf(packed) != crc) {
        reading.error = "the replay is damaged (its checksum does not match)";
        return reading;
    }
    // The size comes from the header, which the checksum does not cover, so it is bounded before
    // the buffer is allocated.
    if (recordSize > kMaxReplayRecordBytes) {
        reading.error = "the replay is too long";
        return reading;
    }
    std::string record(recordSize, '\0');
    uLongf unpackedSize = recordSize;
    const int status = uncompress(reinterpret_cast<Bytef*>(record.data()), &unpackedSize,
                                  reinterpret_cast<const Bytef*>(packed.data()),
                                  static_cast<uLong>(packed.size()));
    // A record longer than announced makes uncompress fail; a shorter one succeeds and is caught
    // by the size comparison.
    if (status != Z_OK || unpackedSize != recordSize) {
        reading.error = "the replay is damaged (it does not unpack)";
        return reading;
    }
    Replay replay;
    reading.error = parseRecord(record, replay);
    // A parse that fails midway leaves `replay` half filled; it is dropped here, so a result has
    // either a replay or an error.
    if (reading.error.empty()) reading.replay = std::move(replay);
    return reading;
}

ReplayReading readReplayFile(const std::filesystem::path& file) {
    ReplayReading reading;
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    std::string bytes;
    // A missing file, a directory or a failed status call all end here, without an exception.
    if (!std::filesystem::is_regular_file(status)) {
        reading.error = "no replay file";
    } else if (std::filesystem::file_size(file, error) > kMaxReplayRecordBytes || error) {
        reading.error = "the replay is too long";
    } else {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // The buffer iterators bypass the stream's flags, so this catches a file that could not be
        // opened.
        if (!in.good() && !in.eof()) reading.error = "the replay could not be read";
    }
    if (reading.error.empty()) reading = decodeReplay(bytes);
    // The path is added only here, as decodeReplay knows nothing of files.
    if (!reading.error.empty()) reading.error = file.string() + ": " + reading.error;
    return reading;
}

bool writeReplayFile(const std::filesystem::path& file, const Replay& replay) {
    const std::string bytes = encodeReplay(replay);
    // If encoding failed, nothing is written and the target file is not touched.
    return !bytes.empty() && writeFileAtomically(file, bytes);
}

}  // namespace mossbrick

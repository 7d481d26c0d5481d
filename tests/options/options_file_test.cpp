/*
 * Pins the options record to a layout of 980 bytes and checks what loading, presets and saving do
 * with options.dat. The layout tests read a default record as raw bytes against kLayout; the
 * others run loadOptions, applyPreset and saveOptions and compare records, file bytes and log
 * text. A load that finds no file, or one of another size, asks the SpeedChooser for a preset. A
 * load that cannot read the file keeps the defaults, and a later save in the same process then
 * refuses to write, so those tests must load before they save.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "common/log.h"
#include "options/options_file.h"
#include "options/options_layout.h"
#include "tests/support/as_ordinary_user.h"
#include "tests/support/unreadable_files.h"

namespace mossbrick {
namespace {

namespace fs = std::filesystem;

using Value = std::variant<std::int32_t, float, bool, const char*>;

// One expected member: where it starts in the record and its default. The alternative held by the
// variant also picks how the bytes are read: a 4-byte integer, a 4-byte float, a single bool byte
// or zero-terminated text.
struct Member {
    const char* name;
    std::size_t offset;
    Value value;
};

// The file format: every member's offset and default.
const std::vector<Member> kLayout = {
    {"init_mode", 0, 2},
    {"plastic_scheme", 4, 1},
    {"motion_smoothness", 8, 15.0f},
    {"settle_epsilon", 12, 0.02f},
    {"gravity_constant", 16, 9.81f},
    {"game_style", 20, 1},
    {"game_length", 24, 1},
    {"tile_style", 28, 1},
    {"pwidth", 32, 1},
    {"pheight", 36, 1},
    {"swing_playfield", 40, true},
    {"swing_range", 44, 15.0f},
    {"swing_smoothness", 48, 5.0f},
    {"name", 52, "your nickname"},
    {"email", 73, "player@mossbrick.example.org"},
    {"avatar", 224, "https://mossbrick.example.org/avatars/default.png"},
    {"link", 375, "https://mossbrick.example.org/"},
    {"audio_buffer_size", 528, 2056},
    {"music", 532, true},
    {"play_sound_fx", 533, true},
    {"rotate_sound", 534, true},
    {"move_sound", 535, false},
    {"drop_sound", 536, true},
    {"score_sound", 537, true},
    {"music_volume", 540, 0.75f},
    {"sound_fx_volume", 544, 0.5f},
    {"music_file", 548, "music.pak"},
    {"random_music_play", 803, true},
    {"visualfx", 804, true},
    {"fullscreen", 805, false},
    {"particles", 808, 20},
    {"helper_line", 812, 1},
    {"game_physics", 816, 2},
    {"ghost_tile", 820, true},
    {"tiles_preview", 821, true},
    {"background", 822, true},
    {"draw_skybox", 823, true},
    {"block_style", 824, 3},
    {"block_texture_style", 828, true},
    {"reserved1", 832, 2},
    {"textured_blocks", 836, true},
    {"bevelation", 840, 0.15f},
    {"slices", 844, 20},
    {"color_saturation", 848, 0.0f},
    {"window_width", 852, -1},
    {"window_height", 856, -1},
    {"enable_texturing", 860, true},
    {"enable_mipmapping", 861, true},
    {"reserved2", 862, false},
    {"nice_textures", 863, true},
    {"environment_mapping", 864, 0},
    {"alpha_blending", 868, true},
    {"lighting", 869, true},
    {"gl.light0.ambient.r", 872, 0.1f},
    {"gl.light0.ambient.a", 884, 1.0f},
    {"gl.light0.specular.r", 888, 0.4f},
    {"gl.light0.diffuse.g", 908, 1.0f},
    {"gl.light0.diffuse.a", 916, 0.0f},
    {"gl.material0.ambient.b", 928, 0.4f},
    {"gl.material0.specular.r", 936, 1.0f},
    {"gl.material0.diffuse.a", 964, 1.0f},
    {"gl.material0.shininess", 968, 20.0f},
    {"specular_lighting", 972, false},
    {"smooth_shading", 973, true},
    {"backface_culling", 974, true},
    {"blur", 975, false},
    {"landing_particles", 976, true},
};

// Offset and length of each gap between members. For example, swing_playfield takes byte 40 and
// the next float starts at 44, which leaves 41 to 43. The last gap, 977 to 979, fills the record
// up to 980 bytes. The gaps must be zero because whole records are compared with memcmp.
const std::vector<std::pair<std::size_t, std::size_t>> kPadding = {
    {41, 3}, {526, 2}, {538, 2}, {806, 2}, {829, 3}, {837, 3}, {870, 2}, {977, 3}};

const Options kDefaults{};

const unsigned char* bytesOf(const Options& record) {
    return reinterpret_cast<const unsigned char*>(&record);
}

// Binary mode keeps the bytes as they are. A missing file gives an empty string, not an error.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces any earlier content. The stream is a temporary, so the file is flushed and closed
// before the function returns.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Goes by raw offsets, not member names, so a member that was moved or resized fails here even
// though all code using its name still compiles.
TEST(OptionsLayout, EveryMemberSitsAtItsOffsetWithItsDefault) {
    Options defaults;
    const unsigned char* image = bytesOf(defaults);
    for (const Member& m : kLayout) {
        SCOPED_TRACE(m.name);
        if (auto* i = std::get_if<std::int32_t>(&m.value)) {
            std::int32_t stored;
            std::memcpy(&stored, image + m.offset, 4);
            EXPECT_EQ(stored, *i);
        } else if (auto* f = std::get_if<float>(&m.value)) {
            float stored;
            std::memcpy(&stored, image + m.offset, 4);
            EXPECT_FLOAT_EQ(stored, *f);
        } else if (auto* b = std::get_if<bool>(&m.value)) {
            // Compares the stored byte itself, so a true default must be exactly 1, not just
            // non-zero.
            EXPECT_EQ(image[m.offset], *b ? 1 : 0);
        } else {
            EXPECT_STREQ(reinterpret_cast<const char*>(image + m.offset),
                         std::get<const char*>(m.value));
        }
    }
    for (auto [offset, length] : kPadding) {
        for (std::size_t i = 0; i < length; ++i) EXPECT_EQ(image[offset + i], 0) << offset + i;
    }
    // The defaults of the text buffers leave zero bytes after their text.
    EXPECT_EQ(image[52 + 20], 0);
    // Byte 802 is the last one before random_music_play at 803, so this is the final byte of the
    // music_file buffer, as byte 72 is for name, just before email at 73.
    EXPECT_EQ(image[548 + 254], 0);
}

// Gives each test its own folder, a path to options.dat that does not exist yet, a count of speed
// questions and a log capture. Process id and test name in the folder's name keep test runs side
// by side from sharing files.
class OptionsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("mossbrick-options-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a folder of the same name; its options.dat would
        // spoil the tests that expect a first start.
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = folder / "options.dat";
    }
    void TearDown() override { fs::remove_all(folder); }

    // A chooser that notes it was asked and answers with a preset.
    SpeedChooser chooser(int answer) {
        // The lambda keeps a pointer to the fixture, so the chooser must not be used after the
        // test ends.
        return [this, answer] {
            ++chooserCalls;
            return answer;
        };
    }

    fs::path folder, file;
    int chooserCalls = 0;
    LogCapture logs;
};

TEST(OptionsLayout, EveryBoolMemberIsNormalisedOnLoad) {
    std::vector<std::size_t> expected;
    for (const Member& m : kLayout)
        if (std::holds_alternative<bool>(m.value)) expected.push_back(m.offset);
    // The two lists are compared in order, so boolMemberOffsets must give ascending offsets like
    // kLayout. A new bool has to be added to both, or this fails.
    auto offsets = boolMemberOffsets();
    EXPECT_EQ(std::vector<std::size_t>(offsets.begin(), offsets.end()), expected);
}

TEST_F(OptionsFileTest, SaveAndLoadRoundTripEveryByteAndBoolsReadAsZeroOrOne) {
    // Any byte pattern; bool members then hold values like 2 or 0x80.
    Options written;
    unsigned char* image = reinterpret_cast<unsigned char*>(&written);
    // Since 7 is odd, 256 bytes in a row all get different values, so a shifted or swapped byte
    // shows up. Byte 532, the music flag, gets 3727 modulo 256 = 143, which must load as 1.
    for (std::size_t i = 0; i < kOptionsFileSize; ++i)
        image[i] = static_cast<unsigned char>(i * 7 + 3);
    // The pattern gives zero only at bytes 219, 475 and 731, all inside text buffers. Without this
    // line no bool would test that off stays off.
    image[offsetof(Options, swing_playfield)] = 0;  // one bool that is off

    ASSERT_TRUE(saveOptions(written, file));
    EXPECT_EQ(fs::file_size(file), kOptionsFileSize);
    EXPECT_EQ(logs.error(), "\nsize of option:980");
    EXPECT_EQ(logs.console(), "\n options saved to options.dat");

    Options loaded;
    logs.clear();
    loadOptions(loaded, chooser(3), file);
    EXPECT_EQ(chooserCalls, 0);
    EXPECT_EQ(logs.console(), "\n options loaded from options.dat");

    auto bools = boolMemberOffsets();
    const unsigned char* got = bytesOf(loaded);
    for (std::size_t i = 0; i < kOptionsFileSize; ++i) {
        bool isBool = std::find(bools.begin(), bools.end(), i) != bools.end();
        // The image is still the record as it was before saving. Bool bytes must come back as 0 or
        // 1, and all others unchanged, padding included.
        EXPECT_EQ(got[i], isBool ? (image[i] != 0) : image[i]) << "byte " << i;
    }
    EXPECT_FALSE(loaded.swing_playfield);
    EXPECT_TRUE(loaded.music);
}

TEST_F(OptionsFileTest, FilesOfTheWrongSizeAreRefusedAndThePresetChosen) {
    const std::string kMessage =
        "\n filesize of options.dat differs from needed size of 980 bytes. Probably you have "
        "updated to a newer version of this tetris program. simply re-adjust your settings and "
        "restart.";
    // An empty file, one byte too short and one byte too long: the size must match exactly, not
    // just be large enough.
    for (std::size_t size : {0u, 979u, 981u}) {
        SCOPED_TRACE(size);
        // The filler differs from the defaults and the preset, so any bytes taken over from the
        // refused file would show in init_mode or gravity_constant below.
        writeBytes(file, std::string(size, '\x7f'));
        chooserCalls = 0;
        logs.clear();
        Options record;
        loadOptions(record, chooser(3), file);
        EXPECT_EQ(logs.console(), kMessage);
        EXPECT_EQ(chooserCalls, 1);
        EXPECT_EQ(record.init_mode, 3);
        EXPECT_FLOAT_EQ(record.gravity_constant, 9.81f);  // the defaults, not the file
        EXPECT_EQ(fs::file_size(file), size);             // left alone until exit
    }
}

TEST_F(OptionsFileTest, FirstStartAsksForSpeedSilentlyAndAppliesItOverTheDefaults) {
    Options record;
    loadOptions(record, chooser(3), file);
    EXPECT_EQ(chooserCalls, 1);
    EXPECT_EQ(logs.console(), "");
    EXPECT_EQ(logs.error(), "");

    // Column 3, "fast", over the defaults.
    Options expected;
    expected.init_mode = 3;
    expected.reserved2 = true;
    expected.environment_mapping = 2;
    expected.specular_lighting = true;
    expected.particles = 30;
    // Comparing all 980 bytes also proves that the preset changed no member beyond the five set
    // above.
    EXPECT_EQ(std::memcmp(&record, &expected, kOptionsFileSize), 0);
}

TEST_F(OptionsFileTest, PresetsSetTheirColumnAndNothingElse) {
    Options snail;
    // A value that is not the default shows that applyPreset works on the record it is given and
    // does not reset it first.
    snail.gravity_constant = 3.0f;
    applyPreset(snail, 0);
    EXPECT_EQ(snail.init_mode, 0);
    EXPECT_FALSE(snail.play_sound_fx);
    EXPECT_FALSE(snail.alpha_blending);
    EXPECT_TRUE(snail.lighting);
    EXPECT_EQ(snail.particles, 2);
    EXPECT_EQ(snail.block_style, 1);
    EXPECT_EQ(snail.reserved1, 0);
    EXPECT_FALSE(snail.ghost_tile);
    EXPECT_FLOAT_EQ(snail.gravity_constant, 3.0f);

    Options slow;
    applyPreset(slow, 1);
    EXPECT_TRUE(slow.plastic_scheme);
    EXPECT_FALSE(slow.music);
    EXPECT_EQ(slow.block_style, 2);
    EXPECT_EQ(slow.particles, 10);
    EXPECT_FALSE(slow.draw_skybox);
}

TEST_F(OptionsFileTest, AnUnknownPresetOnlyStoresItsNumber) {
    Options record;
    applyPreset(record, 4);
    EXPECT_EQ(logs.error(), "\nwrong init-mode.");
    // Only init_mode may differ from the defaults, going from 2 to 4; no other column is applied
    // in its place.
    Options expected;
    expected.init_mode = 4;
    EXPECT_EQ(std::memcmp(&record, &expected, kOptionsFileSize), 0);
}

TEST_F(OptionsFileTest, AFailedSaveLeavesTheOldFileWhole) {
    Options old;
    old.particles = 77;
    ASSERT_TRUE(saveOptions(old, file));
    const std::string before = readBytes(file);

    // A disk that is full after 100 bytes: the write of the new file fails
    // even for root, for whom folder permissions mean nothing.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Copying the old limits keeps the hard limit as it was. Only the soft limit drops to 100, so
    // the process may raise it again afterwards without special rights.
    rlimit tiny = saved;
    tiny.rlim_cur = 100;
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that saveOptions can report, so this must come before the limit is
    // set.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    logs.clear();
    Options changed;
    // The result is kept and checked only after the limit and the handler are restored, because
    // the test's own output may go to a file and would hit the same limit.
    bool saved_ok = saveOptions(changed, file);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(logs.error(), "\nsize of option:980\n could NOT save options to options.dat");
    EXPECT_EQ(readBytes(file), before);
    // No temporary file is left behind.
    int entries = 0;
    for (auto& entry : fs::directory_iterator(folder)) entries += entry.exists() ? 1 : 0;
    EXPECT_EQ(entries, 1);
}

TEST_F(OptionsFileTest, AFolderThePlayerCannotWriteKeepsTheOldFile) {
    Options old;
    old.particles = 77;
    ASSERT_TRUE(saveOptions(old, file));
    const std::string before = readBytes(file);
    // Read and search rights remain, so the old file can still be reached, but nothing can be
    // created, renamed or removed in the folder.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);

    // Root may write despite the folder's mode, so the save has to run as an ordinary user. The
    // lambda answers with a single bool, which is why both conditions are joined in it and checked
    // outside.
    const bool failedAndSaidSo = testing::passesAsOrdinaryUser([&] {
        LogCapture childLogs;
        Options changed;
        bool saved = saveOptions(changed, file);
        bool logged =
            childLogs.error().find("\n could NOT save options to options.dat") != std::string::npos;
        return !saved && logged;
    });
    // Comes before the checks so that TearDown can delete the folder whatever they find.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_TRUE(failedAndSaidSo) << "the save must fail and say so";
    EXPECT_EQ(readBytes(file), before);
}

TEST_F(OptionsFileTest, AFileThePlayerCannotReadKeepsTheDefaultsWithoutAsking) {
    Options stored;
    stored.particles = 77;
    ASSERT_TRUE(saveOptions(stored, file));
    fs::permissions(file, fs::perms::none);

    const bool keptTheDefaults = testing::passesAsOrdinaryUser([&] {
        LogCapture childLogs;
        Options record;
        bool asked = false;
        // The comma expression notes the question and answers 3. Had it been asked, the preset
        // would also show up in the comparison with the defaults.
        loadOptions(
            record, [&asked] { return asked = true, 3; }, file);
        bool defaults = std::memcmp(&record, &kDefaults, kOptionsFileSize) == 0;
        // Has to be worked out before the save below, which adds its own line to the same log and
        // would break the exact match.
        bool logged = childLogs.error() ==
                          "\n options.dat: Permission denied; keeping the default options and "
                          "leaving the file alone" &&
                      childLogs.console().empty();
        // The quit's save leaves the player's file as it was.
        const bool saved = saveOptions(record, file);
        // The record and the path carry no sign of the failed load, so the refusal shows that the
        // failure is remembered between the two calls.
        return !asked && defaults && logged && !saved &&
               childLogs.error().ends_with(
                   "\n options.dat could not be read at the start; left it alone");
    });
    // The file needs its read right back before readBytes can fetch it for the last check.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(keptTheDefaults) << "no speed question, the defaults, the message, no save";
    Options after;
    // The string from readBytes lives until the end of this statement, long enough for the copy.
    // The cast tells the compiler that overwriting the record as raw bytes is intended.
    std::memcpy(static_cast<void*>(&after), readBytes(file).data(), kOptionsFileSize);
    EXPECT_EQ(after.particles, 77);
}

// A folder or a FIFO in its place threw out of the loader or hung the start.
TEST_F(OptionsFileTest, AFolderOrAFifoInItsPlaceKeepsTheDefaultsAndStays) {
    for (const testing::UnreadableKind& kind : testing::unreadableKinds()) {
        if (kind.reason == "Permission denied") continue;  // as an ordinary user above
        SCOPED_TRACE(kind.name);
        // Clears what the previous kind left at this path, be it a folder or a FIFO, so that the
        // next one can be made there.
        fs::remove_all(file);
        kind.make(file, "");
        logs.clear();
        Options record;
        bool asked = false;
        loadOptions(
            record, [&asked] { return asked = true, 3; }, file);
        EXPECT_FALSE(asked);
        EXPECT_EQ(std::memcmp(&record, &kDefaults, kOptionsFileSize), 0);
        EXPECT_FALSE(saveOptions(record, file));
        // The exact match also fixes the order: first the line from the load, then the one from
        // the refused save, with no size line between them.
        EXPECT_EQ(logs.error(), "\n options.dat: " + kind.reason +
                                    "; keeping the default options and leaving the file alone"
                                    "\n options.dat could not be read at the start; left it "
                                    "alone");
        // The refused save must not have replaced the folder or FIFO with a file of its own.
        EXPECT_FALSE(fs::is_regular_file(file));
    }
}

TEST_F(OptionsFileTest, ASaveIntoAMissingFolderFailsWithTheMessage) {
    Options record;
    // The save does not create the missing folder.
    EXPECT_FALSE(saveOptions(record, folder / "missing" / "options.dat"));
    EXPECT_NE(logs.error().find("\n could NOT save options to options.dat"), std::string::npos);
}

// The game saves at exit through a static SaveOptionsAtExit. A start that
// dies inside the speed question (FLTK exits when there is no display) must
// leave no file, or the next start would never ask; an answered question is
// saved.
TEST_F(OptionsFileTest, AnExitBeforeTheSpeedQuestionIsAnsweredSavesNothing) {
    for (bool answered : {false, true}) {
        SCOPED_TRACE(answered);
        // The exit and the static object's destructor have to run for real, so each case gets a
        // child process and the parent only looks at what it leaves behind.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Neither the object nor the load below is given a path, so the child moves to where
            // the parent looks for the file. On failure _exit skips static destructors, so nothing
            // is saved, and 3 differs from both expected codes.
            if (::chdir(folder.c_str()) != 0) ::_exit(3);
            // Built after the fork, so it exists only in the child, once per pass. Its destructor
            // runs on std::exit, whether that is called inside the chooser or after the load.
            static SaveOptionsAtExit saveAtExit;
            loadOptions(options, [answered] {
                // Leaves from within loadOptions, before any preset is chosen, and still runs the
                // static destructors, so it is the object that must hold back the save.
                if (!answered) std::exit(1);
                return 1;
            });
            // Ends the child here; returning would let it carry on with the remaining tests as a
            // second test runner.
            std::exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child killed by a signal has no exit code, so this has to hold before the code is
        // read.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), answered ? 0 : 1);
        EXPECT_EQ(fs::exists(file), answered);
        if (answered) {
            // init_mode starts at offset 0 and its low byte comes first on a little-endian
            // machine, so preset 1 makes the file's first byte 1. The default would give 2.
            EXPECT_EQ(readBytes(file)[0], 1) << "init_mode of the slow preset";
        }
    }
}

}  // namespace
}  // namespace mossbrick

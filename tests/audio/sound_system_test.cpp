// The sound system over SDL's disk audio driver, which mixes in real time
// into a file: opening and its log lines, the sound list's slots, the
// loading progress, a played effect reaching the output, and the music
// list played in order, skipped past broken files, given up when all of
// them fail, paused, resumed and turned down.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "audio/sdl_functions.h"
#include "audio/sound_system.h"
#include "common/log.h"
#include "game/playfield.h"
#include "options/options.h"
#include "tests/support/archive_fixture.h"
#include "tests/support/loading_recorder.h"
#include "tests/support/presentation_recorder.h"

namespace mossbrick {
namespace {

using testing::LoadingRecorder;
using testing::PresentationRecorder;
using testing::RecordedCall;
using testing::ZipWriter;

// A mono 16-bit WAVE file at 22050 Hz: a 440 Hz tone of `seconds`.
std::string toneWav(double seconds, double amplitude = 0.5) {
    // The fraction is cut off: 0.05 s gives 1102 frames, not 1102.5.
    const std::uint32_t frames = static_cast<std::uint32_t>(seconds * 22050);
    std::string out;
    // Appends the lowest `bytes` bytes of `v`, least significant first, as WAVE wants them: 22050
    // in four bytes becomes 22 56 00 00 in hexadecimal.
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8 make 36, plus 2
    // bytes for each frame.
    put(36 + frames * 2, 4);
    out += "WAVEfmt ";
    // In order: length of the format block, PCM, one channel, frames per second, bytes per second
    // (22050 * 2), bytes per frame, bits per sample.
    put(16, 4), put(1, 2), put(1, 2), put(22050, 4), put(44100, 4), put(2, 2), put(16, 2);
    out += "data";
    put(frames * 2, 4);
    // Each sample goes through int16_t and then uint16_t, so a negative value keeps its two's
    // complement bits: -1 is written as FF FF. Amplitude 0.5 peaks near 16383.
    for (std::uint32_t i = 0; i < frames; ++i)
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(
                amplitude * 32767 * std::sin(2 * 3.14159265 * 440 * i / 22050.0))),
            2);
    return out;
}

std::string musicList(std::initializer_list<const char*> files) {
    std::string xml = "<musicfiles>";
    for (const char* f : files) xml += std::string("<music file=\"") + f + "\"/>";
    // The extra element has another name than `music`, so a reader that takes every child would
    // list one file too many.
    return xml + "<other file=\"music/ignored.wav\"/></musicfiles>";
}

class SoundSystemTest : public testing::ArchiveFixture {
  protected:
    void SetUp() override {
        const auto dir = std::filesystem::temp_directory_path();
        // Process id and test name together keep tests that run side by side from writing to the
        // same output file.
        const std::string id = std::to_string(::getpid()) + "_" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        ArchiveFixture::SetUp();
        outputPath_ = (dir / ("sound_test_" + id + ".raw")).string();
        // SDL reads these variables when its audio starts, so they must be set before start(). The
        // final 1 overwrites what an earlier test in this process left there.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", outputPath_.c_str(), 1);
        // `options` is shared by the whole program. Tests change it freely, and TearDown puts this
        // copy back.
        saved_ = options;
        options.random_music_play = false;
        options.music_volume = 0.5f;
    }
    void TearDown() override {
        // The sound system goes first, while the mixer and the archive it was given still exist.
        // The loop after that closes the mixer as often as it was opened, since one Mix_CloseAudio
        // undoes only one opening.
        sound.reset();
        ArchiveFixture::TearDown();
        while (Mix_QuerySpec(nullptr, nullptr, nullptr)) Mix_CloseAudio();
        // SDL chooses its audio driver when the subsystem starts, so it has to be shut down for
        // the next test's environment to count. It also has to come before the output file is
        // removed.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        options = saved_;
        std::filesystem::remove(outputPath_);
    }

    SoundSystem& start(const ZipWriter& zip) {
        sound = std::make_unique<SoundSystem>();
        sound->start(sdlFunctions(), &open(zip), progress);
        return *sound;
    }

    // Calls updateMusic every few milliseconds until `done` holds or the
    // deadline passes; true when it held.
    template <class Done>
    bool tickMusicUntil(Done done, double seconds = 10) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // `done` is asked before the first tick and again after each one, so no further
        // updateMusic runs once it holds. The wait is in real time because the mixer plays the
        // pieces in real time.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            sound->updateMusic(view, &field);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    static int count(const std::string& text, const std::string& line) {
        int n = 0;
        for (std::size_t at = text.find(line); at != std::string::npos;
             at = text.find(line, at + 1))
            ++n;
        return n;
    }

    LogCapture log;
    LoadingRecorder progress;
    PresentationRecorder view;
    // `field` is built with `view`, so `view` must be declared above it. Members are destroyed in
    // reverse order, which takes `sound` down before the recorders and the log.
    Playfield field{20, 10, view};
    std::unique_ptr<SoundSystem> sound;
    std::string outputPath_;

  private:
    Options saved_;
};

TEST_F(SoundSystemTest, OpensStereoAt22050HzAndReportsLoadingInSixteenSteps) {
    ZipWriter zip;
    zip.add("data/sounds.dat", "wav/tone.wav\n");
    zip.add("data/wav/tone.wav", toneWav(0.1));
    SoundSystem& s = start(zip);
    EXPECT_NE(log.console().find("\nOpened audio at 22050 Hz; 16 bit; stereo"), std::string::npos)
        << log.console();
    EXPECT_EQ(log.console().find("Warning"), std::string::npos);
    // An argument of -1 only asks for the number of channels and changes nothing. The same holds
    // for the volume below, where 0.5 of the mixer's 128 steps is 64.
    EXPECT_EQ(Mix_AllocateChannels(-1), 25);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    EXPECT_TRUE(s.isLoaded());
    EXPECT_EQ(progress.calls,
              (std::vector<std::string>{"begin loading sounds and music...", "range 0..16",
                                        "finish finised loading sounds and music."}));
    // The list has a single line, yet there are sixteen steps: the progress does not depend on how
    // many sounds are listed.
    EXPECT_EQ(progress.steps, 16);
    EXPECT_NE(log.console().find("\nno music found."), std::string::npos);
    sound.reset();
    // The expected text is 20 characters long, its line feed included, so it must be the very last
    // thing logged.
    EXPECT_EQ(log.console().substr(log.console().size() - 20), "\nsound&music free'd.");
}

TEST_F(SoundSystemTest, WithoutAnyAudioDeviceBothFallBacksAreLoggedAndNothingPlays) {
    // Replaces the disk driver that SetUp chose with a name SDL does not know, so each attempt to
    // open audio fails. It has to happen before start().
    setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
    ZipWriter zip;
    zip.add("data/sounds.dat", "wav/tone.wav\n");
    zip.add("data/wav/tone.wav", toneWav(0.1));
    zip.add("music/music.xml", musicList({"music/a.wav"}));
    zip.add("music/a.wav", toneWav(0.1));
    SoundSystem& s = start(zip);
    // This copy is taken after loading. Comparing the log with it at the end shows that playing
    // and ticking added no line.
    const std::string console = log.console();
    EXPECT_NE(console.find("Warning: Couldn't set 22050 Hz 16-bit audio\n- Reason:"),
              std::string::npos);
    EXPECT_NE(console.find("Warning: Couldn't set 11025 Hz 8-bit audio\n- Reason:"),
              std::string::npos);
    EXPECT_EQ(console.find("Opened audio"), std::string::npos);
    EXPECT_TRUE(s.isLoaded());
    EXPECT_EQ(s.chunk(0), nullptr) << "nothing decodes without a mixer";
    s.playSound(0, 1.0f, 0);
    for (int tick = 0; tick < 5; ++tick) s.updateMusic(view, &field);
    EXPECT_EQ(log.console(), console) << "silent, and quietly so";
    EXPECT_EQ(log.error(), "") << "no music is tried without a device";
}

// Until the sound starts (after the first frame), and for good without
// SDL's libraries, the game's calls find a silent system.
TEST_F(SoundSystemTest, UnstartedOrWithoutTheLibrariesItStaysSilent) {
    std::string why;
    // Each call names one library that exists and one that does not, so either one missing is
    // enough for a null result. `why` is reused, but each check looks for a different name, so
    // text left from the first call cannot satisfy the second.
    EXPECT_EQ(openSdlFunctions({"libSDL2-2.0.so.0"}, {"libmossbrick-no-mixer.so.0"}, &why),
              nullptr);
    EXPECT_NE(why.find("libmossbrick-no-mixer.so.0"), std::string::npos) << why;
    EXPECT_EQ(openSdlFunctions({"libmossbrick-no-sdl.so.0"}, {"libSDL2_mixer-2.0.so.0"}, &why),
              nullptr);
    EXPECT_NE(why.find("libmossbrick-no-sdl.so.0"), std::string::npos) << why;

    ZipWriter zip;
    zip.add("data/sounds.dat", "wav/tone.wav\n");
    zip.add("data/wav/tone.wav", toneWav(0.1));
    zip.add("music/music.xml", musicList({"music/a.wav"}));
    zip.add("music/a.wav", toneWav(0.1));
    const ResourceArchive* archive = &open(zip);
    sound = std::make_unique<SoundSystem>();
    // Null functions stand for libraries that could not be opened. The same object is started
    // again below, so this call must leave it in a state from which it can still load.
    sound->start(nullptr, archive, progress);
    sound->playSound(0, 1.0f, 0);
    sound->scheduleSound(0, 1.0f, 0.0f, 0);
    for (int tick = 0; tick < 5; ++tick) sound->updateMusic(view, &field);
    EXPECT_FALSE(sound->isLoaded());
    EXPECT_EQ(sound->chunk(0), nullptr);
    EXPECT_TRUE(progress.calls.empty()) << "nothing was loaded";
    EXPECT_EQ(log.error(), "");
    EXPECT_TRUE(view.calls.empty()) << "no music was named";
    // Started later with the libraries, it loads as usual.
    sound->start(sdlFunctions(), archive, progress);
    EXPECT_TRUE(sound->isLoaded());
    EXPECT_NE(sound->chunk(0), nullptr);
}

TEST_F(SoundSystemTest, SoundListLinesMapToSlotsByTheirLineNumber) {
    struct Case {
        const char* name;
        std::string list;
        std::vector<int> loadedSlots;
    };
    // Fourteen empty lines use up slots 0 to 13, so the file on the fifteenth line lands in slot
    // 14, the last one.
    std::string fourteenBlank(14, '\n');
    std::string seventeen;
    for (int i = 0; i < 17; ++i) seventeen += "wav/tone.wav\n";
    std::vector<int> all;
    for (int i = 0; i < 15; ++i) all.push_back(i);
    const Case cases[] = {
        {"a blank line keeps the later slots' indices",
         "wav/tone.wav\n\nwav/tone.wav\nwav/none.wav\n",
         {0, 2}},
        {"more than fifteen lines: the rest is ignored", seventeen, all},
        {"a last line without its line feed", fourteenBlank + "wav/tone.wav", {14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loading lines are counted per case, so those of the case before have to go.
        log.clear();
        ZipWriter zip;
        zip.add("data/sounds.dat", c.list);
        zip.add("data/wav/tone.wav", toneWav(0.05));
        SoundSystem& s = start(zip);
        for (int slot = 0; slot < SoundSystem::kSlotCount; ++slot) {
            const bool expected =
                std::find(c.loadedSlots.begin(), c.loadedSlots.end(), slot) != c.loadedSlots.end();
            EXPECT_EQ(s.chunk(slot) != nullptr, expected) << "slot " << slot;
        }
        // Every file tried logs a line, loaded or not, and a blank line logs none. The first case
        // has two loaded slots plus wav/none.wav, which makes 3; the comparison adds that 1 as a
        // bool.
        const int lines = count(log.console(), "\nloading sound file: data/wav/");
        EXPECT_EQ(lines, static_cast<int>(c.loadedSlots.size()) +
                             (c.list.find("none") != std::string::npos));
        // Each case gets a fresh mixer, archive and output file. The SetUp after the last case is
        // matched by the TearDown that the test framework calls.
        TearDown();
        SetUp();
    }
}

// The disk driver writes what the mixer mixes, in real time, as unsigned
// 16-bit stereo. Silence is about 0x8000 (SDL fills silence bytewise, so
// 0x8080: within 1/256 of the middle).
TEST_F(SoundSystemTest, PlayedEffectReachesTheOutputAfterSilence) {
    ZipWriter zip;
    zip.add("data/sounds.dat", "wav/tone.wav\n");
    zip.add("data/wav/tone.wav", toneWav(0.3, 0.8));
    options.sound_fx_volume = 1.0f;
    SoundSystem& s = start(zip);
    // Before the driver has created the file, file_size reports an error and returns the largest
    // possible number, which would end the wait at once. An error therefore counts as 0 bytes.
    auto written = [&] {
        std::error_code e;
        const auto n = std::filesystem::file_size(outputPath_, e);
        return e ? std::uintmax_t{0} : n;
    };
    const auto wait = [&](std::uintmax_t bytes) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (written() < bytes && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    wait(22050);  // about an eighth of a second of silence
    // Taken before the play, so the bytes up to here can hold nothing of the tone.
    const std::uintmax_t before = written();
    s.playSound(0, 1.0f, 0);
    wait(before + 22050 * 4);  // half a second more
    // Closing the mixer ends the writing and closes the output, so the file read next is complete
    // and no longer grows.
    Mix_CloseAudio();
    std::ifstream file(outputPath_, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    // wait() gives up after ten seconds without reporting it, so a stalled output shows here. It
    // also guarantees that the indexes up to `before` exist.
    ASSERT_GT(bytes.size(), before + 22050 * 2);
    // Returns the largest distance from the middle value 0x8000 among the little-endian 16-bit
    // samples in the range. `from` must be even, or the halves of neighbouring samples would be
    // paired.
    auto deviation = [&](std::size_t from, std::size_t to) {
        int most = 0;
        for (std::size_t i = from; i + 1 < to; i += 2) {
            const int v = static_cast<unsigned char>(bytes[i]) |
                          (static_cast<unsigned char>(bytes[i + 1]) << 8);
            most = std::max(most, std::abs(v - 0x8000));
        }
        return most;
    };
    EXPECT_LE(deviation(0, before), 0x80) << "silence before the play";
    EXPECT_GT(deviation(before, bytes.size()), 0x8000 / 4) << "the tone after it";
}

TEST_F(SoundSystemTest, MusicPlaysInOrderSkipsBrokenFilesAndWrapsToTheFirst) {
    ZipWriter zip;
    zip.add("music/music.xml",
            musicList({"music/a.wav", "music/broken.ogg", "music/missing.wav", "music/b.wav"}));
    zip.add("music/a.wav", toneWav(0.1));
    zip.add("music/broken.ogg", "OggS and then nothing a decoder could use");
    zip.add("music/b.wav", toneWav(0.1));
    start(zip);
    // The list keeps all four names, the unplayable ones included; they are passed over only when
    // their turn comes.
    ASSERT_EQ(sound->playlist().files().size(), 4u);
    EXPECT_EQ(log.console().find("no music found"), std::string::npos);
    // A title appears for each piece that starts, so three titles mean a, b and a again. Stopping
    // at the third keeps the failing files from being tried a second time, which the count of
    // warnings below relies on.
    ASSERT_TRUE(tickMusicUntil([&] { return view.count(RecordedCall::kText3D) >= 3; }));
    const auto texts = view.of(RecordedCall::kText3D);
    EXPECT_EQ(texts[0].text, "music/a.wav");
    EXPECT_EQ(texts[1].text, "music/b.wav");
    EXPECT_EQ(texts[2].text, "music/a.wav");
    // The file name drifts left from beside the field for a minute.
    EXPECT_FLOAT_EQ(texts[0].point.x, 10);
    EXPECT_FLOAT_EQ(texts[0].point.y, -12);
    EXPECT_FLOAT_EQ(texts[0].vx, -80);
    EXPECT_FLOAT_EQ(texts[0].seconds, 60);
    EXPECT_EQ(count(log.error(), "Warning: Couldn't load music: "), 1) << log.error();
    EXPECT_EQ(log.console().find("music off"), std::string::npos);
}

TEST_F(SoundSystemTest, MusicStaysOffAfterEveryFileFailedInARow) {
    ZipWriter zip;
    zip.add("music/music.xml", musicList({"music/broken.ogg", "music/missing.wav"}));
    zip.add("music/broken.ogg", "not music at all");
    start(zip);
    // The ticks need no pause between them, since no piece ever starts that would have to end.
    // Twenty are far more than the two files need, so the single messages below show that the list
    // is not tried again.
    for (int tick = 0; tick < 20; ++tick) sound->updateMusic(view, &field);
    EXPECT_EQ(count(log.error(), "Warning: Couldn't load music: "), 1);
    EXPECT_EQ(count(log.console(), "\nmusic off: none of the 2 music files could be played."), 1)
        << log.console();
    EXPECT_EQ(view.count(RecordedCall::kText3D), 0);
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(SoundSystemTest, MusicPausesResumesAndTakesANewVolumeAtTheNextTick) {
    ZipWriter zip;
    zip.add("music/music.xml", musicList({"music/long.wav"}));
    // Three seconds outlast the few ticks of this test, so the piece cannot end and start again by
    // itself.
    zip.add("music/long.wav", toneWav(3.0));
    start(zip);
    options.music_volume = 0.25f;
    sound->updateMusic(view, &field);
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    ASSERT_TRUE(Mix_PlayingMusic());
    options.music_volume = 0.6f;
    sound->updateMusic(view, &field);
    // 0.6 of 128 is 76.8, and the fraction is dropped.
    EXPECT_EQ(Mix_VolumeMusic(-1), 76);

    options.music = false;
    sound->updateMusic(view, &field);
    EXPECT_TRUE(Mix_PausedMusic());
    options.music = true;
    sound->updateMusic(view, &field);
    EXPECT_FALSE(Mix_PausedMusic());
    // Mix_PlayingMusic also answers yes for paused music, so it takes both checks to show that the
    // piece is running again.
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(view.count(RecordedCall::kText3D), 1) << "resumed, not started again";
}

}  // namespace
}  // namespace mossbrick

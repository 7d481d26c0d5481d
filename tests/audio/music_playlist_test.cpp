// The order of the music without a mixer: the list in order with a wrap,
// random draws scaled from 0..32767, and files that fail to load skipped
// until all of them have failed in a row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/music_playlist.h"

namespace mossbrick {
namespace {

const std::vector<std::string> kFiles = {"music/a.ogg", "music/b.ogg", "music/c.ogg"};

// Passed where no draw is allowed: a call marks the test failed but lets it run on, with 0 as a
// valid draw.
int noRandom() {
    ADD_FAILURE() << "random number drawn without random play";
    return 0;
}

TEST(MusicPlaylist, PlaysTheListInOrderAndStartsAgainAfterTheLast) {
    MusicPlaylist list(kFiles, noRandom);
    list.start(false);
    std::vector<std::string> played;
    // Seven steps go twice round the three files and one further. Each next() is paired with
    // loaded(), which takes how the file fared and returns whether to give up.
    for (int i = 0; i < 7; ++i) {
        played.push_back(list.next(false));
        EXPECT_FALSE(list.loaded(true, false));
    }
    EXPECT_EQ(played,
              (std::vector<std::string>{"music/a.ogg", "music/b.ogg", "music/c.ogg", "music/a.ogg",
                                        "music/b.ogg", "music/c.ogg", "music/a.ogg"}));
}

TEST(MusicPlaylist, RandomPlayDrawsTheIndexFromTheFullRange) {
    // 10922 and 10923 lie on either side of the step from index 0 to 1 (32766 and 32769 over
    // 32768), 21845 and 21846 on either side of that from 1 to 2.
    std::vector<int> draws = {0, 32767, 10922, 10923, 21845, 21846};
    std::size_t drawn = 0;
    MusicPlaylist list(kFiles, [&] { return draws[drawn++]; });
    // Starting uses the first draw, 0, to set the index, yet that file is not the first played:
    // next() draws again and gets 32767, which scales to just under 3, index 2.
    list.start(true);
    EXPECT_EQ(list.index(), 0);
    std::vector<std::string> played;
    for (int i = 0; i < 5; ++i) {
        played.push_back(list.next(true));
        list.loaded(true, true);
    }
    // truncate(r * 3 / 32768)
    EXPECT_EQ(played, (std::vector<std::string>{"music/c.ogg", "music/a.ogg", "music/b.ogg",
                                                "music/b.ogg", "music/c.ogg"}));
}

TEST(MusicPlaylist, FailingFileIsSkippedAndAllFailingInARowGivesUpOnce) {
    MusicPlaylist list(kFiles, noRandom);
    list.start(false);
    EXPECT_EQ(list.next(false), "music/a.ogg");
    EXPECT_FALSE(list.loaded(false, false));
    EXPECT_EQ(list.next(false), "music/b.ogg") << "the failed file is skipped";
    EXPECT_FALSE(list.loaded(true, false));
    // A success in between: the failures start counting again.
    EXPECT_EQ(list.next(false), "music/c.ogg");
    EXPECT_FALSE(list.loaded(false, false));
    EXPECT_EQ(list.next(false), "music/a.ogg");
    EXPECT_FALSE(list.loaded(false, false));
    EXPECT_FALSE(list.givenUp());
    EXPECT_EQ(list.next(false), "music/b.ogg");
    EXPECT_TRUE(list.loaded(false, false)) << "the third failure in a row covers the list";
    EXPECT_TRUE(list.givenUp());
}

TEST(MusicPlaylist, RandomPlayGivesUpOnlyWhenEveryFileHasFailed) {
    // After the 0 used by start, the draws pick a, a, b, a, c. Attempt 2 is already the third
    // failure in a row, but only two different files have failed by then, so giving up waits for c
    // at attempt 4.
    std::vector<int> draws = {0, 0, 0, 20000, 0, 32767};
    std::size_t drawn = 0;
    MusicPlaylist list(kFiles, [&] { return draws[drawn++]; });
    list.start(true);
    bool gaveUp = false;
    for (int i = 0; i < 5; ++i) {
        list.next(true);
        gaveUp = list.loaded(false, true);
        EXPECT_EQ(gaveUp, i == 4) << "attempt " << i;
    }
    EXPECT_TRUE(list.givenUp());
}

}  // namespace
}  // namespace mossbrick

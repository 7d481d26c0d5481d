#pragma once
// Which music file comes next: the files of the music list in their order
// (wrapping to the first after the last) or drawn at random. A file that
// cannot be read or decoded is skipped; once every file of the list has
// failed without a success in between, the list gives up and music stays
// off for the rest of the run. No mixer here, so the order can be tested
// without an audio device.
#include <functional>
#include <string>
#include <vector>

namespace mossbrick {

class MusicPlaylist {
  public:
    // `random` returns 0..32767 (rand15 in the game).
    MusicPlaylist(std::vector<std::string> files, std::function<int()> random);

    // Takes the random-play setting for the first file: with random play the
    // first index is drawn at once, as the game does after loading the list.
    void start(bool randomPlay);

    bool empty() const { return files_.empty(); }
    bool givenUp() const { return givenUp_; }
    const std::vector<std::string>& files() const { return files_; }
    int index() const { return index_; }

    // The file to load next (drawn anew with random play). Only when neither
    // empty nor given up.
    const std::string& next(bool randomPlay);
    // The outcome of loading the file next() named. After a success the
    // order moves on (without random play); after a failure the file is
    // skipped. Returns true when this failure was the one that made every
    // file of the list fail in a row, so the caller can say so once.
    bool loaded(bool ok, bool randomPlay);

  private:
    void draw();

    std::vector<std::string> files_;
    std::function<int()> random_;
    int index_ = 0;    // the file next() names or named last
    int current_ = 0;  // the file of the last next()
    std::vector<bool> failed_;
    int failedCount_ = 0;
    bool givenUp_ = false;
};

}  // namespace mossbrick

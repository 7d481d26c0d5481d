#include "audio/music_playlist.h"

#include <cassert>

namespace mossbrick {

MusicPlaylist::MusicPlaylist(std::vector<std::string> files, std::function<int()> random)
    : files_(std::move(files)), random_(std::move(random)), failed_(files_.size(), false) {}

void MusicPlaylist::draw() {
    index_ = static_cast<int>(static_cast<long long>(random_()) *
                              static_cast<long long>(files_.size()) / 32768);
}

void MusicPlaylist::start(bool randomPlay) {
    if (randomPlay && !files_.empty()) draw();
}

const std::string& MusicPlaylist::next(bool randomPlay) {
    assert(!files_.empty() && !givenUp_ && "next() needs a list that still plays");
    if (randomPlay) draw();
    current_ = index_;
    return files_[current_];
}

bool MusicPlaylist::loaded(bool ok, bool randomPlay) {
    const bool wasGivenUp = givenUp_;
    if (ok) {
        failed_.assign(files_.size(), false);
        failedCount_ = 0;
    } else if (!failed_[current_]) {
        failed_[current_] = true;
        if (++failedCount_ == static_cast<int>(files_.size())) givenUp_ = true;
    }
    // Without random play the order moves on after a success and skips a
    // failed file alike; with it the next file is drawn at the next call.
    if (!randomPlay) index_ = (current_ + 1) % static_cast<int>(files_.size());
    return givenUp_ && !wasGivenUp;
}

}  // namespace mossbrick

#pragma once
// The pure half of the end-of-game entry: the player's identity as the
// dialog shows and takes it, and the entry a confirmed game becomes.
#include <ctime>
#include <string>
#include <string_view>

#include "highscore/highscore_entry.h"
#include "options/options.h"

namespace mossbrick {

// The four texts of the highscore dialog.
struct PlayerIdentity {
    std::string name, email, avatar, link;
};

// The longest texts (in bytes) an entry holds; the dialog's inputs take no
// more, so the entry and the options record keep the same text.
inline constexpr int kNameLimit = sizeof(HighscoreEntry::name) - 1;   // 19
inline constexpr int kTextLimit = sizeof(HighscoreEntry::email) - 1;  // 149

// The identity the options record holds (the one used last time).
PlayerIdentity identityOf(const Options& record);

// Copies the identity into the options record, each text cut to what an
// entry holds, never inside a UTF-8 character.
void storeIdentity(Options& record, const PlayerIdentity& identity);

// The longest prefix of `text` of at most `maxBytes` bytes that ends on a
// UTF-8 character boundary.
std::string_view cutAtCharacter(std::string_view text, std::size_t maxBytes);

// The entry of a confirmed game: the identity (cut as storeIdentity does),
// the score, the played variant of the options record and the local time.
HighscoreEntry makeHighscoreEntry(int score, const PlayerIdentity& identity, const Options& record,
                                  const std::tm& localTime);

}  // namespace mossbrick

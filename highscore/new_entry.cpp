/*
 * Converts between the options record's text buffers and a PlayerIdentity, and builds the finished
 * entry from that identity. Texts written to either record go through the same cut with the same
 * limits. The clock is not read here: the score and the time come in as arguments.
 */
#include "highscore/new_entry.h"

#include "common/text_buffer.h"
#include "highscore/highscore_pages.h"

namespace mossbrick {
namespace {

template <std::size_t N>
void putText(char (&buffer)[N], std::string_view text, std::size_t limit) {
    writeText(buffer, cutAtCharacter(text, limit));
}

}  // namespace

std::string_view cutAtCharacter(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // text[end] is the first byte to be dropped. With limit 19 and a two-byte character at 18 and
    // 19, text[19] is a continuation byte, so end moves to 18 and the character is left out whole.
    std::size_t end = maxBytes;
    // Step back over continuation bytes (10xxxxxx) to the start of the
    // character that would be cut.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

PlayerIdentity identityOf(const Options& record) {
    return {readText(record.name), readText(record.email), readText(record.avatar),
            readText(record.link)};
}

void storeIdentity(Options& record, const PlayerIdentity& identity) {
    putText(record.name, identity.name, kNameLimit);
    putText(record.email, identity.email, kTextLimit);
    putText(record.avatar, identity.avatar, kTextLimit);
    putText(record.link, identity.link, kTextLimit);
}

HighscoreEntry makeHighscoreEntry(int score, const PlayerIdentity& identity, const Options& record,
                                  const std::tm& localTime) {
    // The members start as zeros, pad_470 included, so no stray memory reaches the file or its
    // checksum.
    HighscoreEntry entry;
    putText(entry.name, identity.name, kNameLimit);
    putText(entry.email, identity.email, kTextLimit);
    putText(entry.avatar, identity.avatar, kTextLimit);
    putText(entry.link, identity.link, kTextLimit);
    entry.score = score;
    const VariantKey played = playedVariant(record);
    entry.game_style = played.game_style;
    entry.game_length = played.game_length;
    entry.tile_style = played.tile_style;
    entry.pwidth = played.pwidth;
    entry.pheight = played.pheight;
    // tm_year counts from 1900 and tm_mon from 0: 104 and 0 become 2004 and 1.
    entry.year = localTime.tm_year + 1900;
    entry.month = localTime.tm_mon + 1;
    entry.day = localTime.tm_mday;
    entry.hour = localTime.tm_hour;
    entry.minute = localTime.tm_min;
    return entry;
}

}  // namespace mossbrick

#pragma once
// The block colour palette: 256 RGBA entries of which 0..8 are defined
// (0 empty, 1 black, 2 red, 3 green, 4 blue, 5 yellow, 6 magenta, 7 cyan,
// 8 white for the border). The channels a colour does not use carry the
// off-channel value s, so a low s gives pure colours and a high s pastels.
// The colour-safe choice replaces 2..7 with colours that stay apart for
// players with a red, green or blue weakness (after Okabe and Ito:
// vermillion, bluish green, blue, yellow, reddish purple, sky blue); s does
// not change them. The blocks keep their indices, so rows still clear by
// colour index: only the look changes.
#include "options/player_settings.h"

namespace mossbrick {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

struct ColourPalette {
    static constexpr int kEntries = 256;
    static constexpr float kStartSaturation = 0.3f;

    Rgba entries[kEntries];

    ColourPalette() { rebuild(kStartSaturation); }
    // Recomputes entries 0..8 with off-channel value s and the chosen
    // colours; the rest stay zero.
    void rebuild(float s);
    // Takes the colours of `choice` from the next rebuild on.
    void choose(BlockPalette choice) { choice_ = choice; }
    BlockPalette choice() const { return choice_; }
    // The off-channel value of the last rebuild, and how many rebuilds
    // there were (whatever keeps colours from the palette compares it).
    float saturation() const { return saturation_; }
    unsigned generation() const { return generation_; }
    // The entry of a colour index with fade as its alpha; indices outside
    // the table give the empty entry.
    Rgba colour(int index, float fade) const;

  private:
    BlockPalette choice_ = BlockPalette::kStandard;
    float saturation_ = kStartSaturation;
    unsigned generation_ = 0;
};

// The palette of the running game. Built with s = 0.3 at start-up; the
// options dialog rebuilds it when the colour saturation changes.
extern ColourPalette palette;
void rebuildPalette(float s);
// The running game's palette with the colours of `choice`, rebuilt with s
// (or with the saturation it has).
void rebuildPalette(float s, BlockPalette choice);
void choosePalette(BlockPalette choice);

}  // namespace mossbrick

// The compositions. Both are built the same way: a chord per bar, a bass
// line and a pad on the chords, an arpeggio, a melody written out by hand
// and a light kit; sections add and remove parts. Each piece begins from
// silence with a swelling chord and ends on a long chord that dies away,
// so one can follow the other without a break in the mood or a click.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "music.h"

namespace soundgen {

std::vector<MelodyNote> parseMelody(const std::string& line, double expectedBeats) {
    std::vector<MelodyNote> notes;
    std::istringstream in(line);
    std::string token;
    double beat = 0;
    while (in >> token) {
        const std::size_t colon = token.find(':');
        if (colon == std::string::npos || colon == 0) {
            std::fprintf(stderr, "soundgen: bad melody token '%s'\n", token.c_str());
            std::abort();
        }
        const std::string name = token.substr(0, colon);
        const double beats = std::atof(token.c_str() + colon + 1);
        int midi = -1;
        if (name != "r") {
            static const int pitch[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
            const char letter = name[0];
            std::size_t at = 1;
            int pc = letter >= 'A' && letter <= 'G' ? pitch[letter - 'A'] : -100;
            if (at < name.size() && name[at] == '#')
                pc += 1, ++at;
            else if (at < name.size() && name[at] == 'b')
                pc -= 1, ++at;
            if (pc < -50 || at >= name.size()) {
                std::fprintf(stderr, "soundgen: bad note '%s'\n", name.c_str());
                std::abort();
            }
            midi = (name[at] - '0' + 1) * 12 + pc;
        }
        notes.push_back({beat, beats, midi});
        beat += beats;
    }
    if (std::fabs(beat - expectedBeats) > 1e-6) {
        std::fprintf(stderr, "soundgen: melody of %g beats where %g were expected: %s\n", beat,
                     expectedBeats, line.c_str());
        std::abort();
    }
    return notes;
}

namespace {

// The music sits under the effects and the announcer: at the game's default
// volumes (music 0.75, effects 0.5) a voice is then about as loud as the
// music, not buried under it.
constexpr double kMusicPeakDb = -5.0;

struct Chord {
    int bass;              // MIDI note of the bass
    std::vector<int> pad;  // MIDI notes of the pad voicing
};

// What plays in a section of bars.
struct Parts {
    bool bass = false, drums = false, snare = false, shaker = false, melody = false, keys = false;
    double arpeggio = 1.0;  // level of the arpeggio, 0 for none
};

class Arranger {
  public:
    Arranger(double bpm, std::uint32_t seed) : beat_(60.0 / bpm), noise_(seed) {}

    double seconds(double beat) const { return beat * beat_; }
    // A few milliseconds of looseness, as a player's hands have.
    double human() { return (noise_.uniform() - 0.5) * 0.012; }
    float vary(float v) { return v * (0.88f + 0.24f * noise_.uniform()); }
    std::uint32_t seed() { return noise_.next(); }

    void bar(int bar, const Chord& chord, const Parts& parts, int arpPattern) {
        const double b0 = bar * 4.0;
        desk.add(padNote(midiToHz(chord.pad.front()), seconds(4.0) + 0.05, 9, 0.3), seconds(b0),
                 0.07f, -0.5f, 0.5f);
        for (std::size_t k = 1; k < chord.pad.size(); ++k)
            desk.add(padNote(midiToHz(chord.pad[k]), seconds(4.0) + 0.05, 7 + 2.0 * k, 0.3),
                     seconds(b0), 0.07f, k % 2 ? 0.5f : -0.3f, 0.5f);
        if (parts.arpeggio > 0) arpeggio(b0, chord, parts.arpeggio, arpPattern);
        if (parts.bass) bassLine(b0, chord);
        if (parts.drums) drums(b0, parts);
        if (parts.shaker) shakers(b0);
    }

    void melody(double startBeat, const std::string& line, int bars, bool flute,
                int transpose = 0) {
        for (const MelodyNote& n : parseMelody(line, bars * 4.0)) {
            if (n.midi < 0) continue;
            const double hz = midiToHz(n.midi + transpose);
            const double at = seconds(startBeat + n.beat) + human();
            if (flute)
                desk.add(fluteNote(hz, seconds(n.beats) * 0.92, 0.8, seed()), at, vary(0.22f), 0.1f,
                         0.35f, 0.25f);
            else
                desk.add(electricPianoNote(hz, seconds(n.beats) * 0.95, 0.7), at, vary(0.26f),
                         -0.1f, 0.3f, 0.2f);
        }
    }

    // Soft chord stabs of the electric piano on beats 1 and 2.5.
    void keys(int bar, const Chord& chord) {
        for (double b : {0.0, 1.5}) {
            for (std::size_t k = 0; k < chord.pad.size(); ++k)
                desk.add(electricPianoNote(midiToHz(chord.pad[k] + 12), seconds(1.0), 0.35),
                         seconds(bar * 4.0 + b) + human(), vary(0.055f), k % 2 ? 0.35f : -0.35f,
                         0.35f);
        }
    }

    // The last chord: held long, then left to ring into silence.
    void ending(int bar, const Chord& chord, double beats) {
        for (std::size_t k = 0; k < chord.pad.size(); ++k)
            desk.add(padNote(midiToHz(chord.pad[k]), seconds(beats), 7 + 2.0 * k, 0.25),
                     seconds(bar * 4.0), 0.075f, k % 2 ? 0.5f : -0.5f, 0.6f);
        desk.add(bassNote(midiToHz(chord.bass), seconds(beats * 0.5), 0.6), seconds(bar * 4.0),
                 0.3f, 0, 0.1f);
        for (std::size_t k = 0; k < chord.pad.size(); ++k)
            desk.add(malletNote(midiToHz(chord.pad[k] + 12), 0.6), seconds(bar * 4.0 + 0.25 * k),
                     0.09f, -0.6f + 0.4f * k, 0.5f, 0.2f);
    }

    // Three bars of the tune over the chords, then its last note over the
    // final chord, which rings on into silence.
    void outro(int& bar, const std::string& tune, const std::string& lastNote,
               const std::vector<Chord>& chords, const Chord& last, bool flute, int arpPattern) {
        Parts parts;
        parts.bass = true;
        parts.arpeggio = 0.6;
        melody(bar * 4.0, tune, 3, flute);
        for (const Chord& c : chords) this->bar(bar++, c, parts, arpPattern);
        melody(bar * 4.0, lastNote, 1, flute);
        ending(bar, last, 6);
    }

    MixDesk desk;

  private:
    void arpeggio(double b0, const Chord& chord, double level, int pattern) {
        static const int patterns[][8] = {{0, 1, 2, 3, 2, 1, 2, 3}, {0, 2, 1, 3, 0, 2, 3, 1}};
        for (int step = 0; step < 8; ++step) {
            const int idx = patterns[pattern % 2][step] % static_cast<int>(chord.pad.size());
            const int note = chord.pad[idx] + 12;
            const float accent = step % 2 == 0 ? 1.0f : 0.75f;
            desk.add(malletNote(midiToHz(note), 0.6 * accent), seconds(b0 + 0.5 * step) + human(),
                     vary(static_cast<float>(0.085 * level) * accent), step % 2 ? 0.45f : -0.45f,
                     0.3f, 0.1f);
        }
    }

    void bassLine(double b0, const Chord& chord) {
        // Root on one, a push on the and of two, the fifth or octave after.
        struct Hit {
            double beat, beats;
            int offset;
            float velocity;
        };
        static const Hit line[] = {
            {0, 1.4, 0, 1.0f}, {1.5, 0.45, 0, 0.7f}, {2, 1.4, 7, 0.85f}, {3.5, 0.45, 12, 0.7f}};
        for (const Hit& h : line)
            desk.add(bassNote(midiToHz(chord.bass + h.offset), seconds(h.beats), h.velocity),
                     seconds(b0 + h.beat) + human() * 0.5, vary(0.3f), 0.0f, 0.05f);
    }

    void drums(double b0, const Parts& parts) {
        for (double b : {0.0, 2.0}) desk.add(kick(1.0), seconds(b0 + b), vary(0.42f), 0.0f, 0.05f);
        if (parts.snare) {
            desk.add(kick(0.7), seconds(b0 + 2.5), vary(0.25f), 0.0f, 0.05f);
            for (double b : {1.0, 3.0})
                desk.add(snare(1.0, seed()), seconds(b0 + b) + human() * 0.5, vary(0.2f), 0.1f,
                         0.35f);
        }
        for (int e = 0; e < 8; ++e)
            desk.add(hat(1.0, e == 7 && parts.snare, seed()), seconds(b0 + 0.5 * e) + human() * 0.5,
                     vary(e % 2 ? 0.05f : 0.08f), 0.3f, 0.15f);
    }

    // Sixteenths, the off-beats leaning forward.
    void shakers(double b0) {
        for (int s = 0; s < 16; ++s)
            desk.add(shaker(1.0, seed()), seconds(b0 + 0.25 * s) + human() * 0.5,
                     vary(s % 2 ? 0.035f : 0.02f), -0.4f, 0.2f);
    }

    double beat_;
    Noise noise_;
};

}  // namespace

Stereo renderMossGarden() {
    // A minor, 96 beats per minute: gentle, for long thinking games.
    const Chord Am{45, {57, 60, 64, 69}}, F{41, {57, 60, 65, 69}}, C{48, {55, 60, 64, 67}},
        G{43, {55, 59, 62, 67}}, Em{40, {55, 59, 64, 67}}, Dm{50, {53, 57, 62, 65}},
        E{40, {56, 59, 64, 68}};
    Arranger a(96, 0x4D055);
    const std::vector<Chord> verse = {Am, F, C, G, Am, F, C, G};
    const std::vector<Chord> bridge = {F, G, Em, Am, Dm, G, C, E};
    const std::string tuneA =
        "E5:1.5 D5:.5 C5:1 E5:1  F5:1.5 E5:.5 C5:2  G5:1 E5:1 D5:1 C5:1  D5:3 r:1 "
        "E5:1.5 D5:.5 C5:1 A4:1  C5:1 F5:1 A5:1.5 G5:.5  E5:1.5 D5:.5 C5:1 E5:1  D5:2 B4:1 r:1";
    const std::string tuneB =
        "A5:2 G5:1 F5:1  G5:1.5 F5:.5 D5:2  E5:1 G5:1 B5:1 G5:1  A5:3 r:1 "
        "F5:1.5 E5:.5 D5:1 A5:1  G5:1.5 F5:.5 D5:1 B4:1  C5:1 E5:1 G5:1 C6:1  B5:2 G#5:2";
    int bar = 0;
    // The intro: the arpeggio alone over the pad, the bass joining halfway.
    Parts intro;
    intro.arpeggio = 1.6;
    for (int i = 0; i < 4; ++i) {
        intro.bass = i >= 2;
        a.bar(bar++, verse[i], intro, 0);
    }
    Parts verseParts;
    verseParts.bass = verseParts.drums = verseParts.melody = true;
    a.melody(bar * 4.0, tuneA, 8, true);
    for (int i = 0; i < 8; ++i) a.bar(bar++, verse[i], verseParts, 0);
    Parts bridgeParts = verseParts;
    bridgeParts.snare = bridgeParts.shaker = true;
    a.melody(bar * 4.0, tuneB, 8, true);
    for (int i = 0; i < 8; ++i) {
        a.keys(bar, bridge[i]);
        a.bar(bar++, bridge[i], bridgeParts, 1);
    }
    // The verse again, the tune doubled by the electric piano an octave below.
    a.melody(bar * 4.0, tuneA, 8, true);
    a.melody(bar * 4.0, tuneA, 8, false, -12);
    for (int i = 0; i < 8; ++i) a.bar(bar++, verse[i], bridgeParts, 0);
    a.outro(bar, "E5:2 C5:2  A4:2 C5:2  B4:2 D5:2", "A4:4", {Am, F, G}, Am, true, 0);
    return a.desk.finish(a.seconds(0.75), kMusicPeakDb);
}

Stereo renderStoneSteps() {
    // D dorian, 108 beats per minute: a livelier walk with a swinging kit.
    const Chord Dm9{38, {53, 57, 60, 64}}, G13{43, {53, 57, 59, 64}}, Fmaj7{41, {52, 57, 60, 64}},
        C{48, {52, 55, 60, 64}}, Bbmaj7{46, {53, 57, 58, 62}}, A7{45, {52, 55, 61, 64}},
        Gm7{43, {53, 58, 62, 65}}, C7{48, {52, 55, 58, 64}}, Dadd9{38, {53, 57, 62, 64}};
    Arranger a(108, 0x570E5);
    const std::vector<Chord> verse = {Dm9, G13, Dm9, G13, Fmaj7, C, Bbmaj7, A7};
    const std::vector<Chord> bridge = {Gm7, C7, Fmaj7, Dm9, Gm7, A7, Dm9, A7};
    const std::string tuneA =
        "D5:.5 F5:.5 A5:1 G5:.5 F5:.5 E5:1  D5:1.5 B4:.5 D5:1 E5:1  A5:1 G5:.5 F5:.5 E5:1 D5:1  "
        "C5:.5 B4:1.5 r:2  A5:1 C6:1 A5:.5 G5:.5 F5:1  G5:1.5 E5:.5 C5:2  D5:1 F5:1 A5:1 F5:1  "
        "E5:1.5 C#5:.5 A4:2";
    const std::string tuneB =
        "D5:1 F5:1 G5:1.5 F5:.5  E5:1 G5:1 Bb5:1 G5:1  A5:3 G5:.5 F5:.5  F5:2 D5:2  "
        "Bb5:1.5 A5:.5 G5:1 D5:1  C#5:1 E5:1 G5:1 E5:1  F5:1 A5:1 D6:1 A5:1  E5:2 C#5:1 A4:1";
    int bar = 0;
    Parts intro;
    intro.shaker = true;
    intro.arpeggio = 1.6;
    for (int i = 0; i < 4; ++i) {
        a.bar(bar, verse[i], intro, 1);
        if (i >= 2) a.keys(bar, verse[i]);
        ++bar;
    }
    Parts verseParts;
    verseParts.bass = verseParts.drums = verseParts.snare = true;
    a.melody(bar * 4.0, tuneA, 8, false);
    for (int i = 0; i < 8; ++i) a.bar(bar++, verse[i], verseParts, 1);
    Parts bridgeParts = verseParts;
    bridgeParts.shaker = true;
    a.melody(bar * 4.0, tuneB, 8, false);
    a.melody(bar * 4.0, tuneB, 8, true, -12);
    for (int i = 0; i < 8; ++i) {
        a.keys(bar, bridge[i]);
        a.bar(bar++, bridge[i], bridgeParts, 0);
    }
    // A break of bass, kit and arpeggio before the last verse.
    Parts breakParts = bridgeParts;
    breakParts.arpeggio = 1.2;
    for (int i = 0; i < 4; ++i) a.bar(bar++, verse[i], breakParts, 0);
    a.melody(bar * 4.0, tuneA, 8, false);
    a.melody(bar * 4.0, tuneA, 8, true);
    for (int i = 0; i < 8; ++i) {
        a.keys(bar, verse[i]);
        a.bar(bar++, verse[i], bridgeParts, 1);
    }
    a.outro(bar, "A5:2 F5:2  E5:2 D5:2  F5:1 D5:1 C5:2", "D5:4", {Dm9, G13, Bbmaj7}, Dadd9, false,
            1);
    return a.desk.finish(a.seconds(0.75), kMusicPeakDb);
}

const std::vector<Piece>& pieces() {
    static const std::vector<Piece> list = {
        {"music/moss_garden.ogg", "Moss Garden", renderMossGarden},
        {"music/stone_steps.ogg", "Stone Steps", renderStoneSteps},
    };
    return list;
}

}  // namespace soundgen

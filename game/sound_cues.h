#pragma once
// The sound-effect slots of the list "data/sounds.dat" and what the game
// plays in each: the one table every caller of playSound, scheduleSound and
// echoSound names its sound by.
namespace mossbrick {

constexpr int kRotateSound = 0;        // the falling tile moves, turns or steps down
constexpr int kDropSoundFew = 1;       // one or two tiles come to rest in one tick
constexpr int kDropSoundSome = 2;      // three or four
constexpr int kDropSoundMany = 3;      // five or more
constexpr int kRowSound = 4;           // a full row is deleted
constexpr int kColorLineSound = 5;     // a line of equal colours is deleted
constexpr int kPointsSound = 6;        // the shown score counts up a point
constexpr int kFlashSound = 7;         // each block of a deletion or the game-over demolition
constexpr int kBleepSound = 8;         // loaded, never played
constexpr int kGameOverSound = 9;      // the game ends
constexpr int kGameOverVoice = 10;     // 1.5 s after the game ends
constexpr int kWellDoneVoice = 11;     // "triple combo"
constexpr int kImpressiveVoice = 12;   // "quad combo", echoed
constexpr int kExcellentVoice = 13;    // "five-combo", echoed
constexpr int kOutstandingVoice = 14;  // the larger combos, echoed
constexpr int kSoundSlotCount = 15;

}  // namespace mossbrick

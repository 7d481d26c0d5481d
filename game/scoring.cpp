// Points, the combo bonus, the counted-up score, the level clock and the
// end of the game with its demolition.
#include <climits>
#include <string>

#include "common/frame_stats.h"
#include "common/random.h"
#include "common/translation.h"
#include "game/playfield.h"
#include "game/scoring.h"
#include "game/sound_cues.h"
#include "options/options.h"
#include "options/variant_tables.h"

namespace mossbrick {

// The clock counts from program start, so 0 is "when the program started".
ClockMs lastLevelUp = 0;

namespace {

constexpr int kMaxLevel = 100;
// Echoes repeat every 0.1 s; the falling volume alone ends them.
constexpr float kEchoInterval = 0.1f;
constexpr int kEchoRepeats = INT_MAX;

struct ComboReward {
    int bonus;
    const char* text;  // null: the combo number followed by "-combo: +240"
    float vy;
    float seconds;
    int sound;
    float echoStep;  // 0: played once
};

// Indexed by combo size: 3, 4, 5, then 6 and above share the last entry.
constexpr ComboReward kComboRewards[] = {
    {30, trNoop("triple combo: +30"), 175, 3, kWellDoneVoice, 0},
    {60, trNoop("quad combo: +60"), 150, 4, kImpressiveVoice, 0.5f},
    {120, trNoop("five-combo: +120"), 125, 5, kExcellentVoice, 0.25f},
    {240, nullptr, 100, 6, kOutstandingVoice, 1.0f / 6.0f},
};

}  // namespace

void Playfield::advanceScoreCounter() {
    if (scoreTickTimer >= 0) {
        scoreTickTimer -= frameTime;
        return;
    }
    // At most one point per call, so a bonus of 30 takes at least 30 calls to show.
    if (shownScore >= score) return;
    shownScore += 1;
    if (options.score_sound) view_.playSound(kPointsSound, 0.4f, 0);
    scoreTickTimer = scoreTickInterval;
}

void Playfield::checkLevel() {
    ClockMs now = clockMs();
    // A game length of 0 needs more than 30 s per level, 3 more than 120 s; exactly 30000 ms is
    // not yet enough.
    if (now - lastLevelUp <= static_cast<ClockMs>(gameLength() + 1) * 30000) return;
    if (level < kMaxLevel) {
        level += 1;
        fallSpeed -= 0.2f;
    }
    // Restarts from now, not from the moment the level was due, and does so at the top level too.
    lastLevelUp = now;
}

void Playfield::awardComboBonus() {
    if (combo >= 3) {
        const ComboReward& reward = kComboRewards[combo >= 6 ? 3 : combo - 3];
        score += reward.bonus;
        std::string text =
            reward.text ? tr(reward.text) : trFill("%1-combo: +240", {std::to_string(combo)});
        view_.addFloatingText3D({-10, 0, 0}, 0, reward.vy, text, reward.seconds, true);
        if (reward.echoStep == 0) {
            view_.playSound(reward.sound, 1.0f, 0);
        } else {
            view_.echoSound(reward.sound, 1.0f, kEchoInterval, reward.echoStep, 0, kEchoRepeats);
        }
    }
    // Reset for short combos as well, so the next count starts from zero.
    checkClears = false;
    combo = 0;
}

void Playfield::endGame() {
    gameOver = true;
    view_.playSound(kGameOverSound, 1.0f, 0);
    view_.scheduleSound(kGameOverVoice, 1.0f, 1.5f, 0);
}

// True while the demolition goes on; false once fewer than two tiles remain.
bool Playfield::gameOverStep() {
    // The last tile that landed is never demolished.
    if (tiles.size() < 2) return false;
    updateAllMotion();
    settleStep();
    // Draws a random number on each step, even while the timer below is waiting. Moving it past
    // the early return would change the sequence of draws, on which replays depend.
    view_.setEmitterKind(rand15() * 3 / kRand15Range);
    if (demolishTimer >= 0) {
        demolishTimer -= frameTime;
        return true;
    }
    demolishTimer = 0.02f;

    Tile& tile = *tiles.front();
    // An emptied tile costs one timer round of its own. Return right after pruning, since `tile`
    // may no longer exist.
    if (tile.empty()) {
        pruneTiles();
        return true;
    }
    for (int r = 0; r < Tile::kSize; ++r) {
        for (int c = 0; c < Tile::kSize; ++c) {
            Block& block = tile.at(r, c);
            if (block.empty()) continue;
            view_.emitExplosion(
                options.particles, block.color,
                {static_cast<float>(tile.column + c), static_cast<float>(tile.row + r), 0},
                0.05f * r);
            view_.scheduleSound(kFlashSound, 0.5f, 0.02f * r, 0);
            // The grid points into the tile's matrix, so its pointer goes together with the block.
            // In a field 10 wide, tile row 2 with r = 1 and column 4 with c = 0 is cell 3 * 10 + 4
            // = 34.
            cells[(tile.row + r) * width + tile.column + c] = nullptr;
            block.clear();
            // One block per round, bottom row first; the scan starts over next time and skips the
            // cleared ones.
            return true;
        }
    }
    return true;
}

}  // namespace mossbrick

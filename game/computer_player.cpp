/*
 * Chooses and carries out moves for the falling tile. act() turns the result of plan() into
 * counters of turns and sideways steps and uses up one per action. plan() works on the live grid:
 * it lifts the real tile, drops the probe in each candidate place, lets the score methods read the
 * result, and puts the real tile back at the end. The probe must therefore be on the grid during
 * scoring and off it afterwards.
 */
#include "game/computer_player.h"

#include <cstdlib>
#include <string>

#include "common/log.h"
#include "game/playfield.h"

namespace mossbrick {
namespace {

template <typename Visit>
void forEachProbeBlock(const Tile& probe, Visit visit) {
    for (int r = 0; r < Tile::kSize; ++r) {
        for (int c = 0; c < Tile::kSize; ++c) {
            if (!probe.at(r, c).empty()) visit(probe.row + r, probe.column + c);
        }
    }
}

}  // namespace

void ComputerPlayer::act(Playfield& field) {
    if (field.dropping) return;
    const ClockMs now = clockMs();
    if (now - lastAction <= kActionInterval) return;
    Tile* tile = field.currentTile();
    if (!tile) return;

    // While resting tiles still fall, no plan is made: the tile just drops.
    if (rotationsLeft == 0 && movesLeft == 0 && field.allAtRest()) {
        // Both counters are also zero after the last turn or step, so the plan is made again from
        // the new position; the drop follows when it asks for no more moves.
        auto [column, rotations] = plan(field);
        rotationsLeft = rotations;
        movesLeft = std::abs(column - tile->column);
        if (movesLeft != 0) moveDirection = (column - tile->column) / movesLeft;
    }

    if (rotationsLeft > 0) {
        --rotationsLeft;
        field.rotateTile(*tile, -1);
    } else if (movesLeft > 0) {
        --movesLeft;
        field.shiftTile(*tile, 0, moveDirection);
    } else {
        field.toggleDrop();
    }
    lastAction = now;
}

std::pair<int, int> ComputerPlayer::plan(Playfield& field) {
    Tile* tile = field.currentTile();
    if (!tile) return {0, 0};
    field.remove(*tile);
    int best = 0, bestColumn = 0, bestRotations = 0;

    for (int rotations = 0; rotations < 4; ++rotations) {
        // The column is the left edge of a 3 by 3 box whose outer columns may be empty: a tile
        // with blocks in its right column alone fits at -2. fits() rejects what lies outside.
        for (int column = -3; column <= field.width + 2; ++column) {
            probe = *tile;
            probe.setFade(0.5f);
            for (int i = 0; i < rotations; ++i) field.rotateTile(probe, -1);
            const int row = probe.row;
            field.remove(probe);
            if (field.fits(probe, row, column)) {
                probe.column = column;
                while (field.fits(probe, probe.row - 1, column)) probe.row -= 1;
                field.place(probe);
                probe.x = static_cast<float>(probe.column);
                probe.y = static_cast<float>(probe.row);
                // A 2 by 2 square in the left corner of a field 20 high, completing row 0 against
                // one block on its right, has height score 20 + 20 + 19 + 19 = 78 and contact
                // score 8 + 4 + 1 = 13, in all 1000 + 780 + 13 = 1793.
                int value =
                    1000 * completeRows(field) + 10 * heightScore(field) + contactScore(field);
                // Ties keep the earlier candidate: fewer turns, then the left.
                if (value > best) {
                    best = value;
                    bestColumn = column;
                    bestRotations = rotations;
                }
            }
            field.remove(probe);
        }
    }

    field.place(*tile);
    return {bestColumn, bestRotations};
}

int ComputerPlayer::completeRows(const Playfield& field) const {
    int count = 0;
    for (int r = 0; r < Tile::kSize; ++r) {
        int row = probe.row + r;
        if (row < 0 || row >= field.height) continue;
        bool full = true;
        for (int column = 0; column < field.width && full; ++column) {
            full = field.cellAt(row, column) != nullptr;
        }
        count += full ? 1 : 0;
    }
    if (count > 0) logConsole("\n can del " + std::to_string(count) + " lines");
    return count;
}

// Neighbours within the probe count too, since it is on the grid; walls and floor add nothing.
int ComputerPlayer::contactScore(const Playfield& field) const {
    int score = 0;
    auto occupied = [&field](int row, int column) {
        return field.inside(row, column) && field.cellAt(row, column) != nullptr;
    };
    forEachProbeBlock(probe, [&](int row, int column) {
        if (occupied(row - 1, column)) score += 4;
        if (occupied(row, column - 1)) score += 1;
        if (occupied(row, column + 1)) score += 1;
    });
    return score;
}

int ComputerPlayer::heightScore(const Playfield& field) const {
    int score = 0;
    forEachProbeBlock(probe, [&](int row, int) { score += field.height - row; });
    return score;
}

}  // namespace mossbrick

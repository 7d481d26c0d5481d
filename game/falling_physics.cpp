// How tiles fall and how their displays follow. The logic waits for the
// display: a tile lands only when its drawn position has reached its cell,
// so the physics mode changes the pace of play, not only its look.
#include <algorithm>
#include <cmath>

#include "common/frame_stats.h"
#include "game/playfield.h"
#include "game/sound_cues.h"
#include "options/options.h"
#include "options/variant_tables.h"

namespace mossbrick {
namespace {

enum PhysicsMode { kStep = 0, kSmooth = 1, kGravity = 2 };

// A stored mode outside 0..2 would never bring a display to its cell, so the
// tile would never land: such values move like the gravity mode.
PhysicsMode physicsMode() {
    int mode = options.game_physics;
    return mode == kStep || mode == kSmooth ? static_cast<PhysicsMode>(mode) : kGravity;
}

bool showsItsCell(const Tile& tile, float epsilon) {
    return std::fabs(tile.x - tile.column) < epsilon && std::fabs(tile.y - tile.row) < epsilon;
}

// Exactly on its cell and unturned: with a threshold of zero or more the
// motion update leaves such a tile as it is. Only the gravity mode resets
// the fall speed, so there it must be zero as well.
bool standsStill(const Tile& tile, PhysicsMode mode, float epsilon) {
    return epsilon >= 0 && tile.x == static_cast<float>(tile.column) &&
           tile.y == static_cast<float>(tile.row) && tile.angle == tile.targetAngle &&
           tile.angleLag == 0 && (mode != kGravity || tile.velocity == 0);
}

}  // namespace

void Playfield::updateMotion(Tile& tile) {
    const float epsilon = options.settle_epsilon;
    const float k = std::min(frameTime * options.motion_smoothness, 1.0f);
    const float column = static_cast<float>(tile.column);
    const float row = static_cast<float>(tile.row);

    switch (physicsMode()) {
        case kStep:
            tile.x = column;
            tile.y = row;
            tile.angle = tile.targetAngle;
            tile.angleLag = 0;
            return;
        case kSmooth:
            if (std::fabs(tile.x - column) > epsilon || std::fabs(tile.y - row) > epsilon) {
                tile.x += k * (column - tile.x);
                tile.y += k * (row - tile.y);
            } else {
                tile.x = column;
                tile.y = row;
            }
            break;
        case kGravity:
            // The display never rises smoothly: it falls under gravity or snaps.
            if (tile.y - row > epsilon) {
                tile.velocity -= options.gravity_constant * frameTime * 10;
                tile.y += tile.velocity * frameTime;
                if (tile.y - row < epsilon) {
                    tile.y = row;
                    tile.velocity = 0;
                }
            } else {
                tile.y = row;
                tile.velocity = 0;
            }
            if (std::fabs(tile.x - column) > epsilon) {
                tile.x += k * (column - tile.x);
            } else {
                tile.x = column;
            }
            break;
    }

    tile.angleLag = tile.targetAngle - tile.angle;
    if (std::fabs(tile.angleLag) > epsilon) {
        tile.angle += k * tile.angleLag;
    } else {
        tile.angle = tile.targetAngle;
        tile.angleLag = 0;
    }
}

void Playfield::updateAllMotion() {
    const float epsilon = options.settle_epsilon;
    const PhysicsMode mode = physicsMode();
    // A tile standing exactly on its cell shows it unless the threshold is 0.
    const int stillWeight = 0 < epsilon ? 0 : 1;
    movingTiles_ = 0;
    const std::size_t falling = tiles.size() - 1;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        Tile& tile = *tiles[i];
        int weight = stillWeight;
        if (!standsStill(tile, mode, epsilon)) {
            updateMotion(tile);
            weight = movingWeight(tile);
        }
        if (i != falling) movingTiles_ += weight;
    }
}

int Playfield::movingWeight(const Tile& tile) const {
    return showsItsCell(tile, options.settle_epsilon) ? 0 : 1;
}

bool Playfield::moveDownOneRow(Tile& tile) {
    remove(tile);
    bool moves = fits(tile, tile.row - 1, tile.column);
    if (moves) {
        tile.moved = true;
        tile.row -= 1;
    }
    place(tile);
    return moves;
}

bool Playfield::restsOnSomething(Tile& tile) {
    remove(tile);
    bool blocked = !fits(tile, tile.row - 1, tile.column);
    place(tile);
    return blocked;
}

bool Playfield::settleStep() {
    if (tiles.size() < 2) return false;
    bool anyMoved = false;
    // Each tile is placed again before the next is tested, so a tile can
    // follow one that moved in the same pass.
    for (std::size_t i = 0; i + 1 < tiles.size(); ++i) {
        Tile& tile = *tiles[i];
        const int weightBefore = movingWeight(tile);
        if (!moveDownOneRow(tile)) continue;
        anyMoved = true;
        movingTiles_ += movingWeight(tile) - weightBefore;
    }
    return anyMoved;
}

bool Playfield::allAtRest() const {
    if (movingCounted_) return movingTiles_ == 0;
    for (std::size_t i = 0; i + 1 < tiles.size(); ++i) {
        if (movingWeight(*tiles[i])) return false;
    }
    return true;
}

void Playfield::gravityRowStep() {
    Tile* tile = currentTile();
    if (!tile || tile->row - fallPosition < 1) return;
    if (!moveDownOneRow(*tile)) dropping = false;
}

void Playfield::dropStep() {
    Tile* tile = currentTile();
    if (!tile) return;
    if (options.landing_particles) view_.emitLanding(*tile);
    // The display accelerates from at least the level's fall speed.
    if (tile->velocity > fallSpeed) tile->velocity = fallSpeed;
    moveDownOneRow(*tile);
}

void Playfield::landingDecision() {
    Tile* tile = currentTile();
    if (!tile) return;
    // The computer player's game waits for the field to calm down.
    bool ready = !isDemo() || (allAtRest() && effectsGateOpen());
    if (!ready || !showsItsCell(*tile, options.settle_epsilon)) return;
    if (!restsOnSomething(*tile)) return;
    if (dropping) {
        landTile();
    } else if (tile->row - fallPosition >= 1 && !puzzlePace()) {
        landTile();
    }
}

void Playfield::landTile() {
    checkClears = true;
    if (dropTrail != -1) {
        view_.endBlurLayer(dropTrail);
        dropTrail = -1;
    }
    if (spawnTile()) {
        dropping = false;
        fallPosition = static_cast<float>(currentTile()->row + 1);
    } else {
        endGame();
    }
}

void Playfield::landingSounds() {
    const float epsilon = options.settle_epsilon;
    int count = 0;
    float volume = 0;
    for (std::size_t i = 0; i + 1 < tiles.size(); ++i) {
        Tile& tile = *tiles[i];
        if (!tile.moved || !showsItsCell(tile, epsilon)) continue;
        if (restsOnSomething(tile)) {
            tile.moved = false;
            count += 1;
            volume += 0.1f;
        }
    }
    volume = std::min(volume, 1.0f);
    if (count == 0) return;
    if (count <= 2) {
        view_.playSound(kDropSoundFew, 0.8f, 0);
    } else if (count <= 4) {
        view_.playSound(kDropSoundSome, volume, 0);
    } else {
        view_.playSound(kDropSoundMany, volume, 0);
    }
}

}  // namespace mossbrick

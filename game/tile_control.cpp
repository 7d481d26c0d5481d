// Moving and turning tiles on the grid. Every operation is a small
// transaction: take the tile out, test the new place, put it back.
#include "game/playfield.h"
#include "game/sound_cues.h"
#include "options/options.h"

namespace mossbrick {
bool Playfield::shiftTile(Tile& tile, int rows, int columns) {
    remove(tile);
    bool moved = fits(tile, tile.row + rows, tile.column + columns);
    if (moved) {
        // The glide restarts from the old cell, not from where it had got to.
        tile.x = static_cast<float>(tile.column);
        tile.y = static_cast<float>(tile.row);
        tile.column += columns;
        tile.row += rows;
    }
    place(tile);
    return moved;
}

void Playfield::rotateCells(Tile& tile, int direction) {
    // One scratch matrix serves every turn; only colour and fade move.
    static Block scratch[Tile::kSize * Tile::kSize];
    for (int r = 0; r < Tile::kSize; ++r) {
        for (int c = 0; c < Tile::kSize; ++c) {
            const Block& from = direction == 1 ? tile.at(c, 2 - r) : tile.at(2 - c, r);
            scratch[r * Tile::kSize + c].color = from.color;
            scratch[r * Tile::kSize + c].fade = from.fade;
        }
    }
    for (int i = 0; i < Tile::kSize * Tile::kSize; ++i) {
        tile.cells[i].color = scratch[i].color;
        tile.cells[i].fade = scratch[i].fade;
    }
}

void Playfield::rotateTile(Tile& tile, int direction) {
    if (direction != 1 && direction != -1) return;
    remove(tile);
    Tile turned = tile;
    rotateCells(turned, direction);
    int kick = 0;
    bool turns = fits(turned, tile.row, tile.column);
    if (!turns) {
        // Kick one column towards the middle of the field.
        kick = tile.column > width / 2.0 ? -1 : +1;
        turns = fits(turned, tile.row, tile.column + kick);
    }
    if (turns) {
        tile.column += kick;
        tile.targetAngle += 90.0f * direction;
        rotateCells(tile, direction);
    }
    place(tile);
}

bool Playfield::jumpTile(Tile& tile, int column, int row) {
    remove(tile);
    bool moved = fits(tile, row, column);
    if (moved) {
        tile.column = column;
        tile.row = row;
        tile.x = static_cast<float>(column);
        tile.y = static_cast<float>(row);
    }
    place(tile);
    return moved;
}

void Playfield::moveLeft() {
    noteControl(ControlOp::kLeft);
    if (gameOver || !currentTile()) return;
    shiftTile(*currentTile(), 0, -1);
    if (options.move_sound) view_.playSound(kRotateSound, 1.0f, 0);
}

void Playfield::moveRight() {
    noteControl(ControlOp::kRight);
    if (gameOver || !currentTile()) return;
    shiftTile(*currentTile(), 0, +1);
    if (options.move_sound) view_.playSound(kRotateSound, 1.0f, 0);
}

void Playfield::rotate(int direction) {
    if (direction == 1 || direction == -1)
        noteControl(direction == 1 ? ControlOp::kTurnRight : ControlOp::kTurnLeft);
    if (gameOver || !currentTile()) return;
    rotateTile(*currentTile(), direction);
    if (options.rotate_sound) view_.playSound(kRotateSound, 1.0f, 0);
}

void Playfield::moveDown() {
    noteControl(ControlOp::kDown);
    if (gameOver || !currentTile()) return;
    Tile& tile = *currentTile();
    if (jumpTile(tile, tile.column, tile.row - 1)) {
        // The next automatic row step comes one full row-time later.
        fallPosition = static_cast<float>(tile.row);
        view_.playSound(kRotateSound, 1.0f, 0);
    } else {
        landTile();
    }
}

void Playfield::toggleDrop() {
    noteControl(ControlOp::kDrop);
    if (gameOver) return;
    if (!dropping) {
        dropping = true;
        dropTrail = view_.addBlurLayer(untilEndedBlurLayer());
    } else {
        dropping = false;
        if (dropTrail >= 0) view_.endBlurLayer(dropTrail);
        dropTrail = -1;
    }
}

}  // namespace mossbrick

#pragma once
// The state of one running game: the grid of block pointers, every tile on
// the field (the falling one last), the three coming tiles, the counters and
// the flags that sequence falling, landing, clearing and the end of the game.
//
// Landed tiles do not dissolve into the grid: each keeps its own 3 x 3
// matrix and the grid points into it. After a deletion every tile is split
// into its connected parts, which fall again as rigid pieces.
//
// A step depends only on frameTime, the clock, rand15 and the actions called
// between steps, so a seeded game replays exactly.
#include <deque>
#include <memory>
#include <vector>

#include "game/block_effects.h"
#include "game/presentation.h"
#include "game/replay/replay.h"
#include "game/tile.h"
#include "options/variant_tables.h"

namespace mossbrick {

// Figures of one game for the headless driver and the benchmark.
struct PlayfieldStats {
    int tilesSpawned = 0;
    int rowsDeleted = 0;
    int colorLinesDeleted = 0;
    int largestCombo = 0;
};

class Playfield {
  public:
    // demo points to the view's demonstration flag (null: a player's game).
    Playfield(int height, int width, Presentation& view, const bool* demo = nullptr);
    ~Playfield();
    Playfield(const Playfield&) = delete;
    Playfield& operator=(const Playfield&) = delete;

    // ---- Grid ----------------------------------------------------------
    // True when every block of the tile, put at (row, column), lies inside
    // the grid on an empty cell. A placed tile collides with itself.
    bool fits(const Tile& tile, int row, int column) const;
    void place(Tile& tile);
    void remove(const Tile& tile);
    Tile* currentTile();
    const Tile* currentTile() const;
    Block* cellAt(int row, int column) const { return cells[row * width + column]; }
    bool inside(int row, int column) const {
        return row >= 0 && row < height && column >= 0 && column < width;
    }

    // ---- Tile generation -----------------------------------------------
    void addPreview();
    // Brings the oldest preview into play; false when it does not fit.
    bool spawnTile();

    // ---- Tile control --------------------------------------------------
    bool shiftTile(Tile& tile, int rows, int columns);
    void rotateTile(Tile& tile, int direction);
    bool jumpTile(Tile& tile, int column, int row);
    static void rotateCells(Tile& tile, int direction);
    // The falling tile's operations; they do nothing once the game is over.
    void moveLeft();
    void moveRight();
    void rotate(int direction);
    void moveDown();
    void toggleDrop();

    // ---- Falling physics -----------------------------------------------
    void updateMotion(Tile& tile);
    // The motion update of every tile in list order. A tile whose display
    // stands exactly on its cell is passed over: the update would leave it as
    // it is. Counts the resting tiles that do not show their cell yet.
    void updateAllMotion();
    bool settleStep();
    // True when every tile but the falling one shows its grid position.
    bool allAtRest() const;
    void landTile();
    void landingSounds();

    // ---- Clearing ------------------------------------------------------
    void clearingPass();
    bool clearFullRow();
    bool deleteRowIfFull(int row);
    bool clearColorLines();
    int deleteRun(int column, int row, int columnStep, int rowStep, int color, int count,
                  BlockEffect& effect);
    bool splitTiles();
    void pruneTiles();

    // ---- Scoring, levels and game end ------------------------------------
    void advanceScoreCounter();
    void checkLevel();
    void awardComboBonus();
    // One tick of the demolition after the game is over; false when done.
    bool gameOverStep();

    // Open when no effect runs or the newest one no longer holds up play.
    bool effectsGateOpen() const;

    // One tick of a running game: the eleven sub-steps in their fixed order.
    void step();

    bool isDemo() const { return demo_ && *demo_; }
    Presentation& view() { return view_; }

    // The game length from the options, kept inside the length table. Every
    // rule that depends on the length (level clock, automatic fall, landing
    // of a resting tile) reads it here, so a hand-edited value gives them
    // all the same pace.
    int gameLength() const;
    bool puzzlePace() const { return gameLength() == kPuzzleLength; }

    // ---- State -------------------------------------------------------------
    // The grid and its size; level and combo; the step's sequencing flags and
    // the drop; the automatic fall; the block effects; the renderer's swing;
    // the previews and their slide; the ghost; the score and its shown
    // counter; the end of the game; the tiles; the demolition timer.
    std::vector<Block*> cells;  // width x height, row 0 at the floor; owns nothing
    int height;
    int width;
    int level = 1;
    int combo = 0;
    bool dropping = false;
    bool settling = true;
    bool checkClears = false;
    int dropTrail = -1;
    float fallSpeed = -0.1f;
    float fallPosition = 0;
    BlockEffectList effects;  // oldest first
    float swingX = 0;         // read and written only by the renderer
    float swingY = 0;
    std::deque<std::unique_ptr<Tile>> previews;  // newest first, next to come last
    float previewSlide = -3;
    Tile ghost;  // scratch tile of the renderer
    int score = 0;
    int shownScore = 0;
    float scoreTickInterval = 0.05f;
    float scoreTickTimer = 0;
    bool gameOver = false;
    std::vector<std::unique_ptr<Tile>> tiles;  // insertion order, falling tile last
    float demolishTimer = 0.02f;

    PlayfieldStats stats;
    // The replay that records the control operations of a player's game;
    // null when nothing is recorded. Owned by the game.
    Replay* recording = nullptr;

  private:
    void noteControl(ControlOp op) {
        if (recording) recording->addOp(op);
    }
    // Lets a tile fall one row when it fits there; false when it rests.
    bool moveDownOneRow(Tile& tile);
    // Hands one block to a deletion's effect, with its burst and flash
    // after delaySeconds, and empties it in its tile and in the grid.
    void deleteBlock(int row, int column, BlockEffect& effect, float delaySeconds);
    void endGame();
    void gravityRowStep();
    void dropStep();
    void landingDecision();
    bool restsOnSomething(Tile& tile);
    // 1 when a tile that is not the falling one would keep the field from
    // being at rest, else 0.
    int movingWeight(const Tile& tile) const;

    // Within a step the resting tiles that do not show their cell yet are
    // counted by the motion update and the count follows settling, so the
    // step never scans for allAtRest. A tile lands only once it shows its
    // cell, so the tile that joins the resting ones adds nothing. Between
    // steps anything may move a tile, and a scan answers.
    int movingTiles_ = 0;
    bool movingCounted_ = false;

    Presentation& view_;
    const bool* demo_;
};

}  // namespace mossbrick

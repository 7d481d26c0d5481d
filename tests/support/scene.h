#pragma once
// Building small fields by hand for the rule tests.
#include <memory>
#include <string>
#include <vector>

#include "common/clock.h"
#include "common/log.h"
#include "game/playfield.h"
#include "options/options.h"
#include "tests/support/presentation_recorder.h"

namespace mossbrick::testing {

// A tile drawn top row first: '.' or ' ' empty, a digit 2..5 a block of that
// colour. Not placed.
std::unique_ptr<Tile> makeTile(const std::vector<std::string>& topFirst, int column, int row);

// Takes every tile off the field (grid and list); the previews stay.
void clearTiles(Playfield& field);

// Places a resting tile at the end of the list: scenes add their resting
// tiles first and the falling tile last. Returns the placed tile.
Tile& addRestingTile(Playfield& field, const std::vector<std::string>& topFirst, int column,
                     int row);
// Places a tile as the new falling tile (the last entry).
Tile& addFallingTile(Playfield& field, const std::vector<std::string>& topFirst, int column,
                     int row);
// Fills one grid row with resting tiles of one row each, three columns per
// tile, from a pattern as wide as the field ('.' leaves a hole).
void addRow(Playfield& field, int row, const std::string& colours);

// What the cell shows: '.' empty, otherwise the colour digit.
char cellColour(const Playfield& field, int row, int column);
std::string rowColours(const Playfield& field, int row);

// Keeps the global game state of a test to itself: options, frameTime, the
// level clock, rand15, the clock and the logs are set to known values and
// put back afterwards.
class CoreState {
  public:
    CoreState();
    ~CoreState();

    ManualClock clock{0};
    LogCapture logs;

  private:
    Options savedOptions_;
    float savedFrameTime_;
    ClockMs savedLevelUp_;
};

// Steps a field a number of times.
void stepTimes(Playfield& field, int steps);

}  // namespace mossbrick::testing

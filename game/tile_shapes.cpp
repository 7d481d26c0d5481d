#include "game/tile_shapes.h"

#include <cassert>

namespace mossbrick {
namespace {

// Bottom row first, as tiles are built; '0' is a block.
constexpr const char* kShapes[kShapeCount][3] = {
    {" 0 ", " 0 ", " 0 "},  // 0: a straight line of three
    {" 0 ", "000", "   "},  // 1
    {"00 ", "00 ", "   "},  // 2: the square
    {" 00", "  0", "  0"},  // 3
    {"00 ", "0  ", "0  "},  // 4
    {"00 ", " 00", "   "},  // 5
    {" 00", "00 ", "   "},  // 6
    {"0 0", "000", "   "},  // 7
    {"000", " 0 ", " 0 "},  // 8
    {" 00", "00 ", " 0 "},  // 9
    {"00 ", " 00", " 0 "},  // 10
    {"00 ", " 0 ", " 00"},  // 11
    {" 00", " 0 ", "00 "},  // 12
    {"00 ", " 00", "  0"},  // 13
    {" 00", "00 ", "0  "},  // 14
    {"000", "0  ", "0  "},  // 15
    {" 0 ", "000", " 0 "},  // 16: the cross
    {"0 0", "000", " 0 "},  // 17
    {"0 0", "000", "  0"},  // 18
    {"0 0", "000", "0  "},  // 19
    {"000", " 0 ", "000"},  // 20
    {"0  ", "0 0", "000"},  // 21
};

}  // namespace

const char* shapeRow(int shape, int row) {
    assert(shape >= 0 && shape < kShapeCount && "shape index out of the shape table");
    assert(row >= 0 && row < 3 && "a shape has three rows");
    return kShapes[shape][row];
}

}  // namespace mossbrick

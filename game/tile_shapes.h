#pragma once
// The 22 tile shapes. A tile set uses the first N of them (3 "simple",
// 7 "normal", 22 "komplex").

namespace mossbrick {

constexpr int kShapeCount = 22;

// Row r (0 = bottom) of a shape: three characters, '0' for a block.
const char* shapeRow(int shape, int row);

}  // namespace mossbrick

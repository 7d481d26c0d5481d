/*
 * Checks the steps from a mouse ray to a field cell: invert the modelview matrix, carry the line
 * through the inverse, meet a plane of constant z and name the cell there. Matrices are column by
 * column, as OpenGL keeps them, with the translation in elements 12 to 14.
 */
#include <gtest/gtest.h>

#include "tests/support/matrix_helpers.h"

#include "app/picking.h"

namespace mossbrick {
namespace {

TEST(InvertMatrix, InvertsWhatNeedsPivoting) {
    // A rotation about z with a scale and a translation, and a permutation
    // with a zero in the first pivot position.
    const float matrices[][16] = {
        {0, 2, 0, 0, -2, 0, 0, 0, 0, 0, 2, 0, 3, -4, -20, 1},
        {0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1},
    };
    for (const auto& m : matrices) {
        float inverse[16], product[16];
        ASSERT_TRUE(invertMatrix4(m, inverse));
        test::multiply4(m, inverse, product);
        // The product must be the identity, whose ones are at elements 0, 5, 10 and 15.
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(product[i], i % 5 == 0 ? 1.0f : 0.0f, 1e-5f) << "element " << i;
    }
}

TEST(InvertMatrix, RefusesASingularMatrix) {
    // The third column is zero: z is lost and cannot be recovered.
    const float flat[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    float inverse[16];
    EXPECT_FALSE(invertMatrix4(flat, inverse));
}

TEST(PickingLine, MapsThroughTheMatrixAndMeetsTheBlockPlane) {
    // Playfield 20 units in front of the eye: eye = playfield + (0, 0, -20).
    const float toEye[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -20, 1};
    float toField[16];
    ASSERT_TRUE(invertMatrix4(toEye, toField));
    float origin[3] = {0, 0, 0};
    float dir[3] = {0.1f, -0.05f, -1.0f};
    transformLine(toField, origin, dir);
    // The inverse moves points by +20 in z, but a direction is not shifted.
    EXPECT_FLOAT_EQ(origin[2], 20.0f);
    EXPECT_FLOAT_EQ(dir[0], 0.1f);
    float hit[3];
    intersectPlaneZ(origin, dir, 0.5f, hit);
    // From z = 20 down to 0.5 takes 19.5 steps of dir: 0.1 * 19.5 = 1.95 and -0.05 * 19.5 =
    // -0.975.
    EXPECT_NEAR(hit[0], 1.95f, 1e-5f);
    EXPECT_NEAR(hit[1], -0.975f, 1e-5f);
    EXPECT_FLOAT_EQ(hit[2], 0.5f);
}

TEST(PickingLine, ParallelLineHitsAtItsOrigin) {
    const float origin[3] = {1, 2, 3}, dir[3] = {1, 0, 0};
    float hit[3];
    intersectPlaneZ(origin, dir, 0.5f, hit);
    EXPECT_EQ(hit[0], 1);
    // Without a z part the line never reaches the plane, so its origin is returned.
    EXPECT_EQ(hit[2], 3);
}

TEST(CellUnder, CentredFieldOneUnitPerCell) {
    struct Case {
        float x, y;
        int column, row;
    };
    // A 9 x 18 field spans x -4.5..4.5 and y -9..9.
    const Case cases[] = {
        {0, 0, 4, 9}, {-4.5f, -9, 0, 0}, {-4.6f, 8.99f, -1, 17}, {4.5f, 9, 9, 18}};
    for (const Case& c : cases) {
        const float hit[3] = {c.x, c.y, 0.5f};
        // -4.6 + 4.5 = -0.1 must round down to column -1, not to 0; x = 4.5 gives 9, one past the
        // last column, as nothing is clamped.
        const Cell cell = cellUnder(hit, 9, 18);
        EXPECT_EQ(cell.column, c.column) << c.x;
        EXPECT_EQ(cell.row, c.row) << c.y;
    }
}

}  // namespace
}  // namespace mossbrick

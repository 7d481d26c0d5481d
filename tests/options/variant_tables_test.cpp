/*
 * Checks the lookup tables that turn a stored variant index into a size, a tile count or a name,
 * first with indices inside the tables and then with indices beyond either end.
 */
#include <gtest/gtest.h>

#include "options/variant_tables.h"

namespace mossbrick {
namespace {

TEST(VariantTables, NumbersAndNamesBehindTheIndices) {
    EXPECT_EQ(variantTables.width(0), 6);
    EXPECT_EQ(variantTables.width(3), 15);
    EXPECT_EQ(variantTables.height(1), 18);
    EXPECT_EQ(variantTables.height(3), 30);
    EXPECT_EQ(variantTables.tileCount(0), 3);
    EXPECT_EQ(variantTables.tileCount(2), 22);
    EXPECT_EQ(variantTables.widthName(1), "medium wide");
    EXPECT_EQ(variantTables.heightName(2), "high");
    EXPECT_EQ(variantTables.tileSetName(2), "komplex");
    EXPECT_EQ(variantTables.lengthName(1), "medium long");
    EXPECT_EQ(variantTables.styleName(2), "tintrow");
    // The puzzle variant has no name of its own for style and length.
    EXPECT_EQ(variantTables.styleName(3), "");
    EXPECT_EQ(variantTables.lengthName(3), "");
}

// A negative index takes the first entry and one that is too large takes the last: width(-5)
// equals width(0), 6, and width(1000) equals width(3), 15. The tables differ in length, so index 3
// is valid for height but already past the end for tileCount.
TEST(VariantTables, StoredIndicesOutsideTheTablesStayInside) {
    EXPECT_EQ(variantTables.width(-5), 6);
    EXPECT_EQ(variantTables.width(1000), 15);
    EXPECT_EQ(variantTables.height(4), 30);
    EXPECT_EQ(variantTables.tileCount(3), 22);
    EXPECT_EQ(variantTables.tileCount(-1), 3);
    EXPECT_EQ(variantTables.styleName(99), "");
    EXPECT_EQ(variantTables.tileSetName(7), "komplex");
}

}  // namespace
}  // namespace mossbrick

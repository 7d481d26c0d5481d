/*
 * Turns a variant index into its number or name by clamping it to the bounds of the matching array
 * and reading that entry.
 */
#include "options/variant_tables.h"

namespace mossbrick {

const GameVariantTables variantTables;

int clampIndex(int index, int size) {
    if (index < 0) return 0;
    // Needs a size of at least 1: with size 0, an index of 0 would give -1.
    if (index >= size) return size - 1;
    return index;
}

namespace {
template <typename Table>
auto lookup(const Table& table, int index) {
    // The bound is the table's own size, so index 5 gives 22 from tileCounts (entry 2) but 15 from
    // widths (entry 3).
    return table[clampIndex(index, static_cast<int>(table.size()))];
}
}  // namespace

int GameVariantTables::width(int index) const {
    return lookup(widths, index);
}
int GameVariantTables::height(int index) const {
    return lookup(heights, index);
}
int GameVariantTables::tileCount(int index) const {
    return lookup(tileCounts, index);
}
std::string_view GameVariantTables::widthName(int index) const {
    return lookup(widthNames, index);
}
std::string_view GameVariantTables::heightName(int index) const {
    return lookup(heightNames, index);
}
std::string_view GameVariantTables::tileSetName(int index) const {
    return lookup(tileSetNames, index);
}
std::string_view GameVariantTables::lengthName(int index) const {
    return lookup(lengthNames, index);
}
std::string_view GameVariantTables::styleName(int index) const {
    return lookup(styleNames, index);
}

}  // namespace mossbrick

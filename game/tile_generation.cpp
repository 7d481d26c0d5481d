// New tiles: the preview list of three and bringing the oldest into play.
#include "common/random.h"
#include "game/playfield.h"
#include "game/tile_shapes.h"
#include "options/options.h"
#include "options/variant_tables.h"

namespace mossbrick {

void Playfield::addPreview() {
    // The shape is drawn before the tile draws its colours.
    int shapes = variantTables.tileCount(options.tile_style);
    int shape = rand15() * shapes / kRand15Range;
    int row = static_cast<int>(height - 1.5 - 1);
    previews.push_front(std::make_unique<Tile>(shape, width / 2, row));
}

bool Playfield::spawnTile() {
    previewSlide = -4;
    std::unique_ptr<Tile> tile = std::move(previews.back());
    previews.pop_back();
    addPreview();
    if (!fits(*tile, tile->row, tile->column)) return false;
    // It glides in from the preview column at the right of the field.
    tile->x = width + 2.5f;
    tile->y = height - 2.5f;
    place(*tile);
    tiles.push_back(std::move(tile));
    score += 1;
    shownScore += 1;
    stats.tilesSpawned += 1;
    return true;
}

}  // namespace mossbrick

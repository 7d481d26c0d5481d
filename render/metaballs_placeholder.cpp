// PLACEHOLDER: metaballs without a surface. fillFromTile, polygonise and
// drawReflective do nothing, so block style 6 keeps its stand-in and no
// reflective body is drawn. The marching-cubes implementation replaces this
// file.
#include "render/metaballs.h"

namespace mossbrick {

void Metaballs::fillFromTile(const Tile&) {}
void Metaballs::polygonise(MetaballVertexSink&) const {}
void Metaballs::drawReflective(int, unsigned) {}

}  // namespace mossbrick

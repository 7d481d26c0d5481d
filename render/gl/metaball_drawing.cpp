// The GL half of the metaballs: the surface sent as one array of
// triangles, for the metaball block style and for the reflective body.
#include "render/gl/metaball_drawing.h"

#include <GL/glew.h>

#include <algorithm>
#include <vector>

#include "common/frame_stats.h"
#include "common/worker_pool.h"
#include "render/geometry/metaballs.h"

namespace mossbrick {

namespace {

static_assert(sizeof(MetaballVertex) == 10 * sizeof(float),
              "MetaballVertex is laid out as GL_C4F_N3F_V3F");

class VectorSink final : public MetaballVertexSink {
  public:
    explicit VectorSink(std::vector<MetaballVertex>& out) : out_(out) {}
    void vertex(const MetaballVertex& v) override { out_.push_back(v); }

  private:
    std::vector<MetaballVertex>& out_;
};

// The triangles as one array draw. Colour and normal stay as the last
// vertex left them, as after a glBegin/glEnd of the same vertices.
void drawVertices(const std::vector<MetaballVertex>& vertices) {
    if (vertices.empty()) return;
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glInterleavedArrays(GL_C4F_N3F_V3F, 0, vertices.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glPopClientAttrib();
    const MetaballVertex& last = vertices.back();
    glColor4f(last.r, last.g, last.b, last.a);
    glNormal3f(last.nx, last.ny, last.nz);
    triangleCount += static_cast<int>(vertices.size());
}

void drawSurface(const Metaballs& balls, Metaballs::Normals normals) {
    static std::vector<MetaballVertex> vertices;
    vertices.clear();
    VectorSink sink(vertices);
    balls.surface(sink, Metaballs::Sampling::kCached, normals);
    drawVertices(vertices);
}

// The surfaces prepareMetaballTiles made, by tile, until drawn. The
// vectors keep their storage from frame to frame.
struct PreparedSurface {
    const Tile* tile = nullptr;
    std::vector<MetaballVertex> vertices;
};
std::vector<PreparedSurface> prepared;
std::size_t preparedCount = 0;

// The guide field is fixed to the box: a tile turned from the light (the
// spinning preview) or a field under guide balls that pulse with the
// reflective body would go black. Tiles show their own shape's shading.
constexpr Metaballs::Normals kTileNormals = Metaballs::Normals::kSurfaceField;

}  // namespace

void prepareMetaballTiles(const Metaballs& balls, const std::vector<MetaballTileJob>& jobs) {
    if (prepared.size() < jobs.size()) prepared.resize(jobs.size());
    preparedCount = jobs.size();
    WorkerPool::shared().forEach(static_cast<int>(jobs.size()), [&](int i) {
        const MetaballTileJob& job = jobs[static_cast<std::size_t>(i)];
        PreparedSurface& out = prepared[static_cast<std::size_t>(i)];
        out.tile = job.tile;
        out.vertices.clear();
        Metaballs own = balls.withGrid(job.cubes);
        own.fillFromTile(*job.tile);
        VectorSink sink(out.vertices);
        own.surface(sink, Metaballs::Sampling::kCached, kTileNormals);
    });
}

void forgetPreparedMetaballTiles() {
    preparedCount = 0;
}

void drawMetaballTile(Metaballs& balls, const Tile& tile) {
    if (!(balls.isoScale > 0)) return;
    glPushMatrix();
    // The sampled box of edge isoScale covers the tile's 3 x 3 cells.
    const float scale = 3 / balls.isoScale;
    glScalef(scale, scale, scale);
    balls.fillFromTile(tile);
    const auto end = prepared.begin() + static_cast<std::ptrdiff_t>(preparedCount);
    const auto found = std::find_if(prepared.begin(), end,
                                    [&](const PreparedSurface& p) { return p.tile == &tile; });
    if (found != end) {
        drawVertices(found->vertices);
        found->tile = nullptr;  // drawn; a later tile at this address is another one
    } else {
        drawSurface(balls, kTileNormals);
    }
    glPopMatrix();
}

void Metaballs::drawReflective(int environmentMapping, unsigned sphereMapTexture) {
    glPushMatrix();
    glTranslatef(-5, 10, 15);
    glScalef(30, 30, 30);
    // The texture generation stays as set here after the body (the tiles
    // of the next frame are mapped the same way).
    if (environmentMapping == 2) {
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_REFLECTION_MAP);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_REFLECTION_MAP);
        glTexGeni(GL_R, GL_TEXTURE_GEN_MODE, GL_REFLECTION_MAP);
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
        glEnable(GL_TEXTURE_GEN_R);
        glEnable(GL_TEXTURE_CUBE_MAP);
        glEnable(GL_NORMALIZE);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else if (environmentMapping == 1) {
        glBindTexture(GL_TEXTURE_2D, sphereMapTexture);
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glEnable(GL_NORMALIZE);
    }
    advanceReflective(frameTime);
    glTranslatef(0, 0, -1);
    glRotatef(-tumble, 1, 0, 0);
    glRotatef(0, 0, 1, 0);
    glRotatef(spin, 0, 0, 1);
    glPushMatrix();
    glTranslatef(-0.5f, -0.5f, -0.5f);
    glColor4f(1, 1, 1, 0.5f);
    // A mirror shows what is around it, tinted by the tile's colours; lit
    // diffusely, the half turned from the light would be black.
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    drawSurface(*this, Normals::kGuideField);
    glPopAttrib();
    glPopMatrix();
    glPopMatrix();
}

}  // namespace mossbrick

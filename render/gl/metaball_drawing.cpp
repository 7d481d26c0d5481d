// The GL half of the metaballs: the surface sent as one triangle batch, for
// the metaball block style and for the reflective body.
#include "render/gl/metaball_drawing.h"

#include <GL/glew.h>

#include "common/frame_stats.h"
#include "render/geometry/metaballs.h"

namespace mossbrick {

namespace {

class GlSurfaceSink final : public MetaballVertexSink {
  public:
    void vertex(const MetaballVertex& v) override {
        glColor4f(v.r, v.g, v.b, v.a);
        glNormal3f(v.nx, v.ny, v.nz);
        glVertex3f(v.x, v.y, v.z);
    }
};

void drawSurface(const Metaballs& balls, Metaballs::Normals normals) {
    GlSurfaceSink sink;
    glBegin(GL_TRIANGLES);
    balls.polygonise(sink, Metaballs::Sampling::kCached, normals);
    glEnd();
}

}  // namespace

void drawMetaballTile(Metaballs& balls, const Tile& tile) {
    if (!(balls.isoScale > 0)) return;
    glPushMatrix();
    // The sampled box of edge isoScale covers the tile's 3 x 3 cells.
    const float scale = 3 / balls.isoScale;
    glScalef(scale, scale, scale);
    balls.fillFromTile(tile);
    // The guide field is fixed to the box: a tile turned from the light (the
    // spinning preview) or a field under guide balls that pulse with the
    // reflective body would go black. Tiles show their own shape's shading.
    drawSurface(balls, Metaballs::Normals::kSurfaceField);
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

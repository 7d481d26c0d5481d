// The GL half of the particles: points without blending, otherwise
// camera-facing star quads added onto the scene.
#include <GL/glew.h>

#include "common/frame_stats.h"
#include "options/options.h"
#include "render/geometry/billboard_system.h"
#include "render/geometry/render_modes.h"

namespace mossbrick {

namespace {

// Points of one pixel vanish in a view of several hundred; these read as
// sparks.
constexpr float kPointSize = 3;

void drawPoints(const std::vector<Particle>& particles) {
    glPushAttrib(GL_ENABLE_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_CUBE_MAP);
    glDisable(GL_LIGHTING);
    glPointSize(kPointSize);
    glBegin(GL_POINTS);
    for (const Particle& p : particles) {
        if (p.delay > 0) continue;
        glColor4fv(p.color);
        glVertex3fv(p.position);
    }
    glEnd();
    glPopAttrib();
}

void drawStars(const std::vector<Particle>& particles, unsigned starTexture) {
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT);
    glPushMatrix();
    // The quads lie in the screen plane: the camera's right and up axes in
    // playfield space are the first two rows of the modelview matrix.
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    const float R[3] = {m[0], m[4], m[8]}, U[3] = {m[1], m[5], m[9]};
    if (options.environment_mapping != kNoEnvironmentMapping) glDisable(GL_TEXTURE_CUBE_MAP);
    glDisable(GL_TEXTURE_GEN_R);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, starTexture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glNormal3f(0, 0, 1);
    const float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const float tex[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    glBegin(GL_QUADS);
    for (const Particle& p : particles) {
        if (!p.alive || p.delay > 0) continue;
        glColor4fv(p.color);
        for (int k = 0; k < 4; ++k) {
            glTexCoord2fv(tex[k]);
            glVertex3f(p.position[0] + corner[k][0] * R[0] + corner[k][1] * U[0],
                       p.position[1] + corner[k][0] * R[1] + corner[k][1] * U[1],
                       p.position[2] + corner[k][0] * R[2] + corner[k][1] * U[2]);
        }
    }
    glEnd();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPopMatrix();
    glPopAttrib();
}

}  // namespace

void BillboardSystem::draw(unsigned starTexture) const {
    if (particles_.empty()) return;
    if (!options.alpha_blending) {
        drawPoints(particles_);
        triangleCount += static_cast<int>(particles_.size());
        return;
    }
    drawStars(particles_, starTexture);
    for (const Particle& p : particles_) triangleCount += p.alive ? 1 : 0;
}

}  // namespace mossbrick

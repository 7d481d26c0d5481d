/*
 * Keeps the last finished scene in a square texture and blends it back over the view as one tinted
 * quad. create has to come first, since drawing and capturing return early while there is no
 * texture. Both place the view through viewOffset, so the picture returns pixel on pixel.
 */
#include "render/gl/blur_capture.h"

#include <GL/glew.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/log.h"
#include "render/geometry/blur_texture.h"

namespace mossbrick {

namespace {

// Where the view sits in the texture: centred, so the captured frame and
// the drawn quad agree.
struct Offset {
    int x, y;
};
// An 800 x 600 view in a 1024 texture gives (112, 212). An odd difference loses its half, equally
// for capture and drawing.
Offset viewOffset(int size, int viewWidth, int viewHeight) {
    return {(size - viewWidth) / 2, (size - viewHeight) / 2};
}

}  // namespace

void BlurCapture::create(int viewWidth, int viewHeight) {
    if (texture_ != 0 && size_ >= viewWidth && size_ >= viewHeight) return;
    if (texture_ != 0) {
        glDeleteTextures(1, &texture_);
        texture_ = 0;
    }
    const int size = BlurTexture::sizeFor(viewWidth, viewHeight);
    if (size != size_) {
        size_ = size;
        logConsole("\nnew blurtexsize:" + std::to_string(size_));
    }
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glGenTextures(1, &texture_);
    logConsole("\nblurtexture:" + std::to_string(texture_));
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The alpha is zero too: modulated and blended in drawLayer, a fresh texture leaves the view
    // unchanged until the first capture.
    const std::vector<unsigned char> black(static_cast<std::size_t>(size_) * size_ * 4, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size_, size_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 black.data());
    // Only level 0 exists, while the default minifying filter wants mipmaps: without this the
    // texture would be incomplete and not be applied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
}

void BlurCapture::drawLayer(const BlurTexture& blur, int viewWidth, int viewHeight) const {
    if (blur.layers().empty() || texture_ == 0) return;
    const BlurLayer& newest = blur.layers().back();
    const Offset o = viewOffset(size_, viewWidth, viewHeight);
    // The quad spans the whole texture, one texel to a pixel, and overhangs the view: with offset
    // 112 in a 1024 texture, x runs from -112 to 912 and clipping leaves 0 to 800.
    const float lo[2] = {static_cast<float>(-o.x), static_cast<float>(-o.y)};
    const float hi[2] = {static_cast<float>(size_ - o.x), static_cast<float>(size_ - o.y)};

    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glDisable(GL_LIGHTING);
    // With the depth test off no depth is written either, so the quad cannot hide the scene drawn
    // after it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // The picture is the texture, whatever the texturing option says; a
    // cube map left on by the reflective body would take its place.
    glDisable(GL_TEXTURE_CUBE_MAP);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, viewWidth, 0, viewHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4fv(newest.color);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(lo[0], lo[1]);
    glTexCoord2f(1, 0);
    glVertex2f(hi[0], lo[1]);
    glTexCoord2f(1, 1);
    glVertex2f(hi[0], hi[1]);
    glTexCoord2f(0, 1);
    glVertex2f(lo[0], hi[1]);
    glEnd();

    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    // The attributes pushed above do not include the matrix mode, so it is set back by hand.
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

void BlurCapture::capture(int viewWidth, int viewHeight) {
    if (texture_ == 0) return;
    const Offset o = viewOffset(size_, viewWidth, viewHeight);
    // A view that grew since the last create is copied as far as it fits.
    const int w = std::min(viewWidth, size_ - o.x), h = std::min(viewHeight, size_ - o.y);
    if (w <= 0 || h <= 0 || o.x < 0 || o.y < 0) return;
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, o.x, o.y, 0, 0, w, h);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
}

// size_ stays as it is; the zeroed name alone makes the next create allocate again.
void BlurCapture::deleteTexture() {
    if (texture_ != 0) glDeleteTextures(1, &texture_);
    texture_ = 0;
}

}  // namespace mossbrick

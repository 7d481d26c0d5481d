#pragma once
// The GL half of the motion blur: the screen-sized texture of one GL
// context that holds the previous frame (a part of GlContextObjects,
// render/gl/gl_context_objects.h), the newest layer of a BlurTexture drawn
// from it behind the scene, and the finished scene captured into it. Sizes
// are in pixels; everything here needs the texture's context current.
#include "render/geometry/blur_texture.h"

namespace mossbrick {

class BlurCapture {
  public:
    // Creates the texture, or a larger one when the view has outgrown it
    // (BlurTexture::sizeFor of the view). Called at every validation of the
    // GL context while the blur option is on.
    void create(int viewWidth, int viewHeight);
    // Draws the texture over the whole view in the colour of the newest
    // layer of `blur` (nothing without layers or texture).
    void drawLayer(const BlurTexture& blur, int viewWidth, int viewHeight) const;
    // Copies the finished scene of the view into the texture.
    void capture(int viewWidth, int viewHeight);
    void deleteTexture();

    int size() const { return size_; }
    unsigned texture() const { return texture_; }  // GL name, 0 before create

  private:
    unsigned texture_ = 0;
    int size_ = BlurTexture::kInitialSize;
};

}  // namespace mossbrick

#pragma once
// The motion blur: a screen-sized texture holding the previous frame, drawn
// half transparent behind the next one in the colour of the newest layer
// while a tile drops or an explosion flies. Layers are added by the game
// core (through the view) and by the particles; the view's tick advances
// them; the frame creates the texture, draws the layer before the scene and
// captures the scene after it. Sizes are in pixels.
//
// The layers are free of OpenGL (blur_texture.cpp); the texture is the GL
// half (blur_texture_gl.cpp).
#include <vector>

#include "game/presentation.h"

namespace mossbrick {

class BlurTexture {
  public:
    // The texture's edge before the first create.
    static constexpr int kInitialSize = 512;

    BlurTexture() = default;
    // Deletes the texture; logs "\nblur-texture free'd.".
    ~BlurTexture();
    BlurTexture(const BlurTexture&) = delete;
    BlurTexture& operator=(const BlurTexture&) = delete;

    // Creates the texture, or a larger one when the view has outgrown it
    // (the next power of two above the larger side). Called at every
    // validation of the GL context while the blur option is on.
    void create(int viewWidth, int viewHeight);
    // The GL context the texture belonged to is gone (and the texture with
    // it): the next create makes one anew, the layers stay.
    void forgetContext() { texture_ = 0; }
    // Appends a layer and returns its index.
    int addLayer(const BlurLayer& layer);
    // Sets the life of layer `index` to 0, so it ends at the next update;
    // an index that names no layer is ignored.
    void endLayer(int index);
    // Advances the layers by frameTime and drops the finished ones at the end.
    void update();
    // Draws the texture over the whole view in the colour of the newest
    // layer (nothing without layers). Needs a current GL context.
    void drawLayer(int viewWidth, int viewHeight) const;
    // Copies the finished scene of the view into the texture.
    void capture(int viewWidth, int viewHeight);

    // The edge a texture made for a view of this size gets: the power of two
    // above its larger side, even when that side is a power of two already.
    static int sizeFor(int viewWidth, int viewHeight);

    const std::vector<BlurLayer>& layers() const { return layers_; }
    int size() const { return size_; }
    unsigned texture() const { return texture_; }

  private:
    std::vector<BlurLayer> layers_;
    unsigned texture_ = 0;  // GL name, 0 before create
    int size_ = kInitialSize;
};

}  // namespace mossbrick

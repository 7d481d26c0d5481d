#pragma once
// The motion blur: a screen-sized texture holding the previous frame, drawn
// half transparent behind the next one in the colour of the newest layer
// while a tile drops or an explosion flies. Layers are added by the game
// core (through the view) and by the particles; the view's tick advances
// them; the frame creates the texture, draws the layer before the scene and
// captures the scene after it. Sizes are in pixels.
//
// This is the blur's OpenGL-free half, the layers; they outlive any GL
// context. The texture lives with its context (BlurCapture,
// render/gl/blur_capture.h).
#include <vector>

#include "game/presentation.h"

namespace mossbrick {

class BlurTexture {
  public:
    // The texture's edge before the first create.
    static constexpr int kInitialSize = 512;

    BlurTexture() = default;
    // Logs "\nblur-texture free'd.".
    ~BlurTexture();
    BlurTexture(const BlurTexture&) = delete;
    BlurTexture& operator=(const BlurTexture&) = delete;

    // Appends a layer and returns its index.
    int addLayer(const BlurLayer& layer);
    // Sets the life of layer `index` to 0, so it ends at the next update;
    // an index that names no layer is ignored.
    void endLayer(int index);
    // Advances the layers by frameTime and drops the finished ones at the end.
    void update();

    // The edge a texture made for a view of this size gets: the power of two
    // above its larger side, even when that side is a power of two already.
    static int sizeFor(int viewWidth, int viewHeight);

    const std::vector<BlurLayer>& layers() const { return layers_; }

  private:
    std::vector<BlurLayer> layers_;
};

}  // namespace mossbrick

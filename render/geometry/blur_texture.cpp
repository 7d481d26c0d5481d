#include <algorithm>

#include "common/frame_stats.h"
#include "common/log.h"
#include "render/geometry/blur_texture.h"

namespace mossbrick {

namespace {

// "Not used" for a layer's fade rate and life.
constexpr float kUnused = -1;

bool finished(const BlurLayer& layer) {
    return layer.color[3] <= 0 || (layer.life <= 0 && layer.life != kUnused);
}

}  // namespace

BlurTexture::~BlurTexture() {
    logConsole("\nblur-texture free'd.");
}

int BlurTexture::sizeFor(int viewWidth, int viewHeight) {
    const int side = std::max({viewWidth, viewHeight, 1});
    int size = 1;
    while (size <= side) size *= 2;
    return size;
}

int BlurTexture::addLayer(const BlurLayer& layer) {
    layers_.push_back(layer);
    return static_cast<int>(layers_.size()) - 1;
}

void BlurTexture::endLayer(int index) {
    if (index < 0 || index >= static_cast<int>(layers_.size())) return;
    layers_[static_cast<std::size_t>(index)].life = 0;
}

// Only finished layers at the end go, so the indices of the others stay
// valid for whoever ends them later.
void BlurTexture::update() {
    const float t = frameTime;
    while (!layers_.empty() && finished(layers_.back())) layers_.pop_back();
    for (BlurLayer& layer : layers_) {
        if (layer.delay > 0) {
            layer.delay -= t;
            continue;
        }
        if (layer.life > 0) layer.life -= t;
        if (layer.fade_rate > 0) layer.color[3] -= t * layer.fade_rate;
    }
}

}  // namespace mossbrick

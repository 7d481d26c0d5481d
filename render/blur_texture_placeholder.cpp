// PLACEHOLDER: a blur texture without a texture. Layers get their indices
// as the real layer list gives them, but nothing is stored, advanced, drawn
// or captured; the teardown line is the real one's. The motion blur
// replaces this file.
#include "common/log.h"
#include "render/blur_texture.h"

namespace mossbrick {

BlurTexture::~BlurTexture() {
    logConsole("\nblur-texture free'd.");
}

void BlurTexture::create(int, int) {}

int BlurTexture::addLayer(const BlurLayer&) {
    return layers_++;
}

void BlurTexture::endLayer(int) {}
void BlurTexture::update() {}
void BlurTexture::drawLayer(int, int) const {}
void BlurTexture::capture(int, int) {}

}  // namespace mossbrick

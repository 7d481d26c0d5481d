/*
 * Loads the pictures listed in data/textures.dat into fixed slots and answers for each slot's
 * name, image and opacity. load creates all the names at once and then uploads slot by slot.
 * texturePictures walks the same list without uploading and must arrive at the same paths and
 * mipmap choices, so the two change together. deleteTextures clears the loaded flag, which lets a
 * later load start over.
 */
#include "render/textures/texture_set.h"

#include <GL/gl.h>

#include <string>

#include "archive/resource_archive.h"
#include "common/loading_progress.h"
#include "common/log.h"
#include "common/translation.h"
#include "options/options.h"
#include "render/textures/texture_upload.h"

namespace mossbrick {

bool drawnAtOwnSize(int slot) {
    return slot == kFontTextureSlot;
}

bool slotMipmapped(int slot) {
    // A picture drawn at its own size is not minified, so smaller levels would be of no use to it.
    return options.enable_mipmapping && !drawnAtOwnSize(slot);
}

void setTextureParameters(unsigned target, bool clampToEdge, bool withMipmaps) {
    // This has to match the upload: with a mipmap filter, a texture holding only level 0 is
    // incomplete and is drawn as if texturing were off.
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER,
                    withMipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The hint belongs to the context, not to the bound texture, so the latest call holds for
    // everything drawn afterwards.
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, options.nice_textures ? GL_NICEST : GL_FASTEST);
    const GLint wrap = clampToEdge ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
}

std::vector<PictureRequest> texturePictures(const ResourceArchive& archive) {
    std::vector<PictureRequest> pictures;
    if (auto list = archive.readListFile("data/textures.dat", kTextureSlotCount))
        for (int slot = 0; slot < kTextureSlotCount; ++slot)
            if (!(*list)[slot].empty())
                pictures.push_back({"data/" + (*list)[slot], slotMipmapped(slot)});
    return pictures;
}

void TextureSet::load(const ResourceArchive* archive, LoadingProgress& progress,
                      const std::function<void()>& buildFont) {
    if (loaded_) return;
    glGenTextures(kTextureSlotCount, names_);

    auto list =
        archive ? archive->readListFile("data/textures.dat", kTextureSlotCount) : std::nullopt;
    if (list) {
        progress.begin(trNoop("loading textures..."));
        progress.setRange(0, 8);
        for (int slot = 0; slot < kTextureSlotCount; ++slot) {
            const std::string& entry = (*list)[slot];
            if (entry.empty()) continue;  // the slot keeps its place, without a picture
            const std::string path = "data/" + entry;
            logConsole("\nloading texture " + path);
            glBindTexture(GL_TEXTURE_2D, names_[slot]);
            const bool withMipmaps = slotMipmapped(slot);
            setTextureParameters(GL_TEXTURE_2D, false, withMipmaps);
            opaque_[slot] = uploadTextureImage(*archive, path, GL_TEXTURE_2D, withMipmaps);
            progress.step();
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        progress.finish(std::to_string(kTextureSlotCount) + trNoop(" textures loaded."));
    }
    // Runs with or without a list, after the uploads and while loaded_ is still false: a load
    // called from inside buildFont would not return early.
    if (buildFont) buildFont();
    loaded_ = true;
}

unsigned TextureSet::name(int slot) const {
    if (slot < 0 || slot >= kTextureSlotCount) return 0;
    return names_[slot];
}

bool TextureSet::hasImage(int slot) const {
    const unsigned texture = name(slot);
    if (texture == 0) return false;
    GLint previous = 0, width = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Level 0 reports width 0 until an image is uploaded, which tells a bare name from a filled
    // one. The previous binding is put back, so callers may ask in the middle of drawing setup.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return width > 0;
}

bool TextureSet::opaque(int slot) const {
    return slot >= 0 && slot < kTextureSlotCount && opaque_[slot];
}

void TextureSet::deleteTextures() {
    if (loaded_) glDeleteTextures(kTextureSlotCount, names_);
    for (unsigned& texture : names_) texture = 0;
    for (bool& picture : opaque_) picture = false;
    loaded_ = false;
}

}  // namespace mossbrick

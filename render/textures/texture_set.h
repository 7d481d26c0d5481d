#pragma once
// The eight general textures of the game, listed in the archive file
// "data/textures.dat" (render/texture_slots.h names the slots), and the
// texture parameters shared with the skybox. Every function here that
// touches a texture needs a current OpenGL context.
#include <functional>
#include <string>
#include <vector>

#include "render/geometry/texture_slots.h"

namespace mossbrick {

class LoadingProgress;
class ResourceArchive;

// The textures of one GL context (a part of GlContextObjects,
// render/gl/gl_context_objects.h). The names live and die with the
// context; a new context starts with a new set.
class TextureSet {
  public:
    // Loads once per context: creates the eight names, reads the list
    // through `archive` (null counts as a missing list), logs
    // "\nloading texture <path>" and uploads every named picture with a step
    // of `progress` each, then calls buildFont (the font's glyph lists need
    // the font texture) and counts as loaded, also when the list was
    // missing. Does nothing once loaded.
    void load(const ResourceArchive* archive, LoadingProgress& progress,
              const std::function<void()>& buildFont);
    bool loaded() const { return loaded_; }

    // The OpenGL name of a slot; 0 before loading and for a slot outside
    // the table. A slot whose list line is empty or whose picture is
    // missing has a name but no image.
    unsigned name(int slot) const;
    // True when the slot's texture holds a picture.
    bool hasImage(int slot) const;

    // Deletes the textures; only while their context is current. The set
    // is then empty and not loaded.
    void deleteTextures();

  private:
    unsigned names_[kTextureSlotCount] = {};
    bool loaded_ = false;
};

// The archive paths of the pictures TextureSet::load uploads, in its order
// (nothing when the list cannot be read). Needs no GL context.
std::vector<std::string> texturePicturePaths(const ResourceArchive& archive);

// Sets the filters, the quality hint and the wrap mode (repeat, or clamp to
// edge for the skybox) on the texture bound to `target`, from the options
// enable_mipmapping and nice_textures.
void setTextureParameters(unsigned target, bool clampToEdge);

}  // namespace mossbrick

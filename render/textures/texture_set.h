#pragma once
// The eight general textures of the game, listed in the archive file
// "data/textures.dat" (render/texture_slots.h names the slots), and the
// texture parameters shared with the skybox. Every function here that
// touches a texture needs a current OpenGL context.
#include <functional>
#include <string>
#include <vector>

#include "archive/picture_prefetch.h"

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
    // of `progress` each, then calls buildFont (the font's glyphs need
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
    // True when the slot's picture was loaded and has no pixel that lets
    // anything behind it show through.
    bool opaque(int slot) const;

    // Deletes the textures; only while their context is current. The set
    // is then empty and not loaded.
    void deleteTextures();

  private:
    unsigned names_[kTextureSlotCount] = {};
    bool opaque_[kTextureSlotCount] = {};
    bool loaded_ = false;
};

// The pictures TextureSet::load uploads, in its order, each with its
// mipmap levels when its slot gets them (nothing when the list cannot be
// read): what the start-up decodes ahead. Needs no GL context.
std::vector<PictureRequest> texturePictures(const ResourceArchive& archive);

// Whether the picture of a slot is drawn at its own size on the screen: the
// font's 32-pixel cells as 32-pixel glyphs, whatever the view's size. Such
// a texture is never minified, so its mipmap levels would never be seen,
// and a mipmap filter would still cost every pixel the choice of a level.
// (The background pictures are drawn at about their own size in the game's
// view, but smaller in a smaller one: they keep their levels, and the frame
// picks their filter by the size they are drawn at.)
bool drawnAtOwnSize(int slot);

// Whether the texture of a slot gets mipmap levels: with enable_mipmapping,
// unless its picture is drawn at its own size.
bool slotMipmapped(int slot);

// Sets the filters (a mipmap filter when `withMipmaps`), the quality hint
// and the wrap mode (repeat, or clamp to edge for the skybox) on the
// texture bound to `target`; the hint from the option nice_textures.
void setTextureParameters(unsigned target, bool clampToEdge, bool withMipmaps);

}  // namespace mossbrick

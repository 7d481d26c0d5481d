#pragma once
// Everything of the game's that lives in one OpenGL context: the textures
// (the symbol atlas among them), the skybox, the font's glyphs, the
// blur texture, the tiles' display lists and the round styles' sphere.
// A context the toolkit makes anew (the first one, or the new window made
// for leaving fullscreen) holds none of the old one's objects, so the owner
// drops this object whole and starts a fresh one: nothing here deletes on
// destruction, since the names may belong to a context that is gone and
// mean other objects in the current one. No GL name of ours is kept
// anywhere else.
#include "render/gl/block_styles.h"
#include "render/gl/blur_capture.h"
#include "render/gl/font_glyphs.h"
#include "render/gl/tile_list_cache.h"
#include "render/textures/skybox.h"
#include "render/textures/texture_set.h"

namespace mossbrick {

class LoadingProgress;
class ResourceArchive;

struct GlContextObjects {
    GlContextObjects() = default;
    GlContextObjects(const GlContextObjects&) = delete;
    GlContextObjects& operator=(const GlContextObjects&) = delete;

    // What a new context needs before its first frame: with textured
    // blocks the textures from `archive` (null: none) and, with the skybox
    // drawn, its faces; then the font's glyphs (plain quads without the
    // font texture). Reports to `progress`. Needs the context current.
    void load(const ResourceArchive* archive, LoadingProgress& progress);

    // Deletes every object; only while their context is current (the
    // owner's end). Everything is empty afterwards.
    void deleteAll();

    TextureSet textures;
    Skybox skybox;
    FontGlyphs glyphs;  // built with `textures`
    BlurCapture blur;
    TileListCache tileLists;
    RoundSphereList roundSphere;
};

}  // namespace mossbrick

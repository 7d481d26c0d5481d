/*
 * Loads and deletes the objects of one GL context, the skybox faces only when textured blocks and
 * the skybox are both on.
 */
#include "render/gl/gl_context_objects.h"

#include "options/options.h"

namespace mossbrick {

void GlContextObjects::load(const ResourceArchive* archive, LoadingProgress& progress) {
    if (options.textured_blocks) {
        textures.load(archive, progress, [this] { glyphs.build(textures); });
        if (options.draw_skybox) skybox.load(archive, progress, kSkyboxDescription);
    }
    // Also reached without textured blocks, where the callback above was never passed.
    glyphs.build(textures);
}

void GlContextObjects::deleteAll() {
    roundSphere.deleteList();
    tileLists.deleteLists();
    blur.deleteTexture();
    glyphs.forget();
    skybox.deleteFaces();
    textures.deleteTextures();
}

}  // namespace mossbrick

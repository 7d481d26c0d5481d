/*
 * Turns an XML list of pictures into six OpenGL textures and draws them as a box around the scene.
 * load creates the names once, loadFaces fills them and reports whether all are opaque, and draw
 * binds one face per quad. The loaded flag guards both creation and deletion, so reload has to
 * delete before it loads. Mipmapping is read from the options while loading, so a change of it
 * reaches existing faces only through a reload.
 */
#include "render/textures/skybox.h"

#include <GL/gl.h>
#include <tinyxml2.h>

#include <string>

#include "archive/resource_archive.h"
#include "common/frame_stats.h"
#include "common/loading_progress.h"
#include "common/log.h"
#include "common/translation.h"
#include "options/options.h"
#include "render/geometry/render_modes.h"
#include "render/geometry/skybox_geometry.h"
#include "render/textures/texture_set.h"
#include "render/textures/texture_upload.h"

namespace mossbrick {

namespace {

// Cube-map face of each skybox slot: right, left, top, bottom, front, back.
constexpr GLenum kCubeFaces[kSkyboxTextureCount] = {
    GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP_POSITIVE_Y,
    GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, GL_TEXTURE_CUBE_MAP_POSITIVE_Z};

// A stored value beyond the table counts as its last entry, cube mapping,
// as it does everywhere else in the renderer.
bool cubeMappingSelected() {
    return options.environment_mapping >= kCubeMapping;
}

// True when all six faces were loaded, none with a translucent pixel.
bool loadFaces(const ResourceArchive& archive, const std::string& path, LoadingProgress& progress,
               const unsigned (&faces)[kSkyboxTextureCount]) {
    const std::vector<std::string> paths = skyboxPicturePaths(archive, path);
    if (paths.empty()) return false;
    // With fewer than six pictures some faces stay without an image, so this starts false and the
    // loop can only keep it so: five opaque pictures still give false.
    bool opaque = paths.size() == kSkyboxTextureCount;
    const bool cubeMapping = cubeMappingSelected();
    // The faces fill the view in perspective and are minified where the
    // camera looks along them.
    const bool withMipmaps = options.enable_mipmapping;
    if (cubeMapping) {
        // The cube map shares the faces' filters; without this a cube map
        // uploaded without mipmaps would stay incomplete and draw nothing.
        setTextureParameters(GL_TEXTURE_CUBE_MAP, true, withMipmaps);
    }
    for (std::size_t slot = 0; slot < paths.size(); ++slot) {
        const std::string& face = paths[slot];
        logConsole("\nloading texture " + face);
        glBindTexture(GL_TEXTURE_2D, faces[slot]);
        setTextureParameters(GL_TEXTURE_2D, true, withMipmaps);
        // The upload stands left of && so that it runs even after an earlier face has made opaque
        // false; the other way round, the remaining pictures would be skipped.
        opaque = uploadTextureImage(archive, face, GL_TEXTURE_2D, withMipmaps) && opaque;
        // Goes to whichever cube map is bound at this moment. The result is dropped because the
        // same picture was already judged by the 2D upload.
        if (cubeMapping) uploadTextureImage(archive, face, kCubeFaces[slot], withMipmaps);
        progress.step();
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return opaque;
}

}  // namespace

std::vector<std::string> skyboxPicturePaths(const ResourceArchive& archive,
                                            const std::string& path) {
    std::vector<std::string> paths;
    tinyxml2::XMLDocument document;
    if (!archive.loadXmlDocument(path, document)) return paths;
    const tinyxml2::XMLElement* skybox = document.FirstChildElement("skybox");
    if (skybox == nullptr) return paths;
    for (const tinyxml2::XMLElement* image = skybox->FirstChildElement("image");
         image != nullptr && paths.size() < kSkyboxTextureCount;
         image = image->NextSiblingElement("image")) {
        const char* file = image->Attribute("file");
        // An image without a file attribute still takes its place as plain "data/", so the
        // pictures after it keep their slots.
        paths.push_back("data/" + std::string(file ? file : ""));
    }
    return paths;
}

void Skybox::load(const ResourceArchive* archive, LoadingProgress& progress,
                  const std::string& path) {
    if (loaded_) return;
    progress.begin(trNoop("loading skybox textures..."));
    progress.setRange(0, 7);
    glGenTextures(kSkyboxTextureCount, faces_);
    // A null archive skips the loading, yet the box counts as loaded afterwards, so another load
    // does not try again until the faces are deleted.
    opaque_ = archive && loadFaces(*archive, path, progress, faces_);
    loaded_ = true;
    progress.finish(std::to_string(kSkyboxTextureCount) + trNoop(" skybox textures loaded."));
}

void Skybox::reload(const ResourceArchive* archive, LoadingProgress& progress, TextureSet& textures,
                    const std::function<void()>& buildFont) {
    deleteFaces();
    // Does nothing when the general textures are already there, so buildFont runs only if they had
    // to be loaded.
    textures.load(archive, progress, buildFont);
    load(archive, progress, kSkyboxDescription);
}

void Skybox::deleteFaces() {
    // Names exist only after a load. Since the flag is cleared below, a second call deletes
    // nothing.
    if (loaded_) glDeleteTextures(kSkyboxTextureCount, faces_);
    for (unsigned& name : faces_) name = 0;
    loaded_ = false;
    opaque_ = false;
}

bool skyboxShown() {
    return options.draw_skybox && options.enable_texturing;
}

void Skybox::draw() const {
    if (!skyboxShown()) return;
    GLfloat modelview[16], projection[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    if (!skyCoversView(modelview, projection)) glClear(GL_COLOR_BUFFER_BIT);
    glPushMatrix();
    // Half a turn about the vertical axis: a corner at (1, 1, -1) is drawn at (-1, 1, 1), so the
    // side faces swap with their opposites while top and bottom stay in place.
    glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
    glColor3f(1.0f, 1.0f, 1.0f);
    glPushAttrib(GL_TEXTURE_BIT | GL_LIGHTING_BIT | GL_CURRENT_BIT | GL_ENABLE_BIT);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // Switching the depth test off also stops depth writes, so what is drawn later is not hidden
    // behind the box.
    glDisable(GL_DEPTH_TEST);
    // An enabled cube map takes precedence over GL_TEXTURE_2D on the same unit and would hide the
    // faces.
    if (cubeMappingSelected()) glDisable(GL_TEXTURE_CUBE_MAP);
    // Generated coordinates would replace the ones given by glTexCoord2f below.
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glDisable(GL_TEXTURE_GEN_R);
    glDisable(GL_LIGHTING);
    // The faces are 2D textures whatever texturing the scene uses.
    glEnable(GL_TEXTURE_2D);

    for (const SkyFace& face : kSkyFaces) {
        glBindTexture(GL_TEXTURE_2D, faces_[face.slot]);
        glBegin(GL_QUADS);
        glNormal3f(face.nx, face.ny, face.nz);
        for (const SkyVertex& v : face.corners) {
            glTexCoord2f(v.s, v.t);
            glVertex3f(v.x, v.y, v.z);
        }
        glEnd();
    }
    triangleCount += 12;

    glPopAttrib();
    glPopMatrix();
}

}  // namespace mossbrick

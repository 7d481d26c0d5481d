#pragma once
// The skybox: six pictures listed in an XML description ("data/sky_arctic.xml",
// root "skybox" with "image" children carrying a "file" attribute), drawn
// as the inside of a box around the scene. Loading and drawing need a
// current OpenGL context.
#include <functional>
#include <string>
#include <vector>

namespace mossbrick {

class LoadingProgress;
class ResourceArchive;
class TextureSet;

constexpr int kSkyboxTextureCount = 6;
constexpr const char* kSkyboxDescription = "data/sky_arctic.xml";

// The archive paths of the faces the XML description at `path` names, in
// slot order, at most six ("data/" and each "image" element's "file").
// Nothing when it cannot be read or has no "skybox" root. Needs no GL.
std::vector<std::string> skyboxPicturePaths(const ResourceArchive& archive,
                                            const std::string& path);

// Whether Skybox::draw draws the box: the options draw_skybox and
// enable_texturing are on.
bool skyboxShown();

// The skybox of one GL context (a part of GlContextObjects,
// render/gl/gl_context_objects.h): its faces live and die with the
// context; a new context starts with a new box.
class Skybox {
  public:
    // Loads the faces named by the first six "image" elements of the XML
    // file at `path`, each as a 2D texture and, with cube mapping selected,
    // also as the matching face of the current cube-map texture. A missing
    // or broken description loads nothing; the box counts as loaded and
    // `progress` is finished either way. Does nothing once loaded.
    void load(const ResourceArchive* archive, LoadingProgress& progress, const std::string& path);
    // For the speed presets: deletes the faces (when loaded), makes sure
    // `textures` are loaded, then loads the box from kSkyboxDescription.
    void reload(const ResourceArchive* archive, LoadingProgress& progress, TextureSet& textures,
                const std::function<void()>& buildFont);
    bool loaded() const { return loaded_; }
    // True when six faces were loaded and none has a translucent pixel.
    bool opaque() const { return opaque_; }

    // Draws the box when skyboxShown(); adds 12 to triangleCount. Leaves
    // the matrix and the texture, lighting, enables and current state as it
    // found them. The box is opaque and behind everything of the scene,
    // which lies inside it: drawn first, it needs neither blending nor the
    // depth buffer, and uses neither. Nor does a frame that draws it need
    // to clear its colour buffer: the box covers every pixel, and where the
    // camera has left it (zoomed far out), draw clears the colour buffer
    // first.
    void draw() const;

    // OpenGL name of a face (0 right, 1 left, 2 top, 3 bottom, 4 front,
    // 5 back); 0 before loading.
    unsigned face(int slot) const { return faces_[slot]; }

    // Deletes the faces; only while their context is current. The box is
    // then not loaded.
    void deleteFaces();

  private:
    unsigned faces_[kSkyboxTextureCount] = {};
    bool loaded_ = false;
    bool opaque_ = false;
};

}  // namespace mossbrick

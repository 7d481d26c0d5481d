#pragma once
// The skybox: six pictures listed in an XML description ("data/sky_arctic.xml",
// root "skybox" with "image" children carrying a "file" attribute), drawn
// as the inside of a box around the scene. Needs a current OpenGL context.
#include <functional>
#include <string>

namespace mossbrick {

class LoadingProgress;
class ResourceArchive;

constexpr int kSkyboxTextureCount = 6;
constexpr const char* kSkyboxDescription = "data/sky_arctic.xml";

// OpenGL names of the six faces (0 right, 1 left, 2 top, 3 bottom, 4 front,
// 5 back); 0 until loadSkybox created them.
extern unsigned skyboxTextures[kSkyboxTextureCount];

// Loads the faces named by the first six "image" elements of the XML file
// at `path`, each as a 2D texture and, with cube mapping selected, also as
// the matching face of the current cube-map texture. A missing or broken
// description loads nothing; skyboxLoaded is set and `progress` finished
// either way. Does nothing when skyboxLoaded is already set.
void loadSkybox(const ResourceArchive* archive, LoadingProgress& progress, bool& skyboxLoaded,
                const std::string& path);

// For the speed presets: deletes the faces (when loaded), makes sure the
// general textures exist, then loads the skybox from kSkyboxDescription.
void reloadSkybox(const ResourceArchive* archive, LoadingProgress& progress, bool& texturesLoaded,
                  bool& skyboxLoaded, const std::function<void()>& buildFont);

// Draws the box when draw_skybox and enable_texturing are on; adds 12 to
// triangleCount. Leaves the matrix and the texture, lighting and current
// state as it found them.
void drawSkybox();

}  // namespace mossbrick

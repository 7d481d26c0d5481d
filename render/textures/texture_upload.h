#pragma once
// Pictures of the data archive as OpenGL texture images.
#include <string_view>

namespace mossbrick {

class ResourceArchive;

// Uploads the picture at `path` as the texture image of the texture bound
// to `target` (GL_TEXTURE_2D or a cube-map face): the full mipmap chain with
// `withMipmaps`, level 0 otherwise. Needs a current GL context; the caller
// binds the texture and sets its parameters first. A missing or
// undecodable picture writes "\n could not find texture in archive->" to
// the error log. True when a picture was uploaded and every one of its
// pixels is opaque.
bool uploadTextureImage(const ResourceArchive& archive, std::string_view path, unsigned target,
                        bool withMipmaps);

}  // namespace mossbrick

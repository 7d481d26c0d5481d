/*
 * Looks up texture names by slot and asks OpenGL whether a name has an image.
 */
#include "render/texture_access.h"

#include <GL/glew.h>

#include "render/textures.h"

namespace mossbrick {

unsigned textureSlotName(int slot) {
    if (slot < 0 || slot >= kTextureSlotCount) return 0;
    return textureSlots[slot];
}

bool textureSlotHasImage(int slot) {
    unsigned name = textureSlotName(slot);
    if (name == 0) return false;
    GLint previous = 0, width = 0;
    // The caller's 2D binding is saved and put back, because the width query works on the bound
    // texture.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return width > 0;
}

}  // namespace mossbrick

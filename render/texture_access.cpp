#include "render/texture_access.h"

// Until the texture loader lands there are no textures: every slot is 0,
// which OpenGL treats as "no texture", so the view draws untextured.
namespace mossbrick {

unsigned textureSlotName(int) {
    return 0;
}

}  // namespace mossbrick

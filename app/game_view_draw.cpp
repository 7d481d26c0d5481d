// The frame of the game view.
//
// PLACEHOLDER: until the frame renderer lands this only clears the window to
// a dark colour and draws nothing else.
#include <FL/gl.h>

#include "app/game_view.h"

namespace mossbrick {

void GameView::draw() {
    if (!valid()) {
        valid(1);
        glViewport(0, 0, pixel_w(), pixel_h());
    }
    glClearColor(0.08f, 0.09f, 0.12f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace mossbrick

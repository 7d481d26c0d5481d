/*
 * Turns mouse events into a camera and multiplies it into the OpenGL modelview matrix. handle
 * passes events to press, drag and wheel, which update the stored state, and applyTrackball reads
 * that state when a frame is drawn. Drags are measured from last_x and last_y, so press has to set
 * these first. rot_quat holds the accumulated rotation, spin_quat the latest drag step.
 */
#include "render/camera/trackball_window.h"

#include <FL/Fl.H>
#include <FL/gl.h>

#include "common/frame_stats.h"
#include "render/camera/trackball_math.h"

namespace mossbrick {

TrackballWindow::TrackballWindow(int x, int y, int w, int h, const char* label, int mode_)
    : Fl_Gl_Window(x, y, w, h, label), mode(mode_) {
    // spin_quat and rot_quat have no initialisers; this call gives them their first values.
    resetCamera();
}

void TrackballWindow::resetCamera() {
    trackball(spin_quat, 0, 0, 0, 0);
    trackball(rot_quat, 0, 0, 0, 0);
    buildRotmatrix(rot_matrix, rot_quat);
    spinning = false;
    pan_x = pan_y = 0;
    zoom = 0;
}

int TrackballWindow::rotateButton() const {
    return mode == 2 ? 3 : 1;
}
int TrackballWindow::zoomButton() const {
    return mode == 2 ? 0 : 2;
}
int TrackballWindow::panButton() const {
    return mode == 2 ? 2 : 3;
}

void TrackballWindow::press(int button, int x, int y) {
    last_x = x;
    last_y = y;
    if (button == rotateButton()) spinning = false;
}

bool TrackballWindow::drag(int button, int x, int y) {
    cur_x = x;
    cur_y = y;
    // Has to come first: in mode 2 zoomButton() is 0 and would match.
    if (button == 0) return false;
    if (button == rotateButton()) {
        // Without movement spin_quat keeps the last step, so holding the button still does not
        // cancel the spin.
        if (cur_x == last_x && cur_y == last_y) return false;
        const float width = static_cast<float>(w());
        const float height = static_cast<float>(h());
        const float k = mouse_scale;
        // Maps pixels to -1..1, times k, with y flipped because window y grows downwards: at width
        // 400, x = 300 gives (600 - 400) / 400 = 0.5.
        trackball(spin_quat, k * (2.0f * last_x - width) / width,
                  k * (height - 2.0f * last_y) / height, k * (2.0f * cur_x - width) / width,
                  k * (height - 2.0f * cur_y) / height);
        addQuats(spin_quat, rot_quat, rot_quat);
        spinning = true;
    } else if (button == zoomButton()) {
        zoom += static_cast<float>(last_y - cur_y);
    } else if (button == panButton()) {
        pan_x += static_cast<float>(cur_x - last_x);
        pan_y += static_cast<float>(last_y - cur_y);
    } else {
        return false;
    }
    last_x = cur_x;
    last_y = cur_y;
    return true;
}

void TrackballWindow::wheel(int dy) {
    zoom += 4.0f * static_cast<float>(dy);
}

int TrackballWindow::handle(int event) {
    switch (event) {
        case FL_PUSH:
            press(Fl::event_button(), Fl::event_x(), Fl::event_y());
            return 1;
        case FL_DRAG: {
            // Only the button held now counts; FLTK reports the last pressed.
            int button = Fl::event_button();
            if (!(Fl::event_state() & (FL_BUTTON1 << (button - 1)))) button = 0;
            if (drag(button, Fl::event_x(), Fl::event_y())) redraw();
            return 1;
        }
        case FL_MOUSEWHEEL:
            if (Fl::event_dy() != 0) {
                wheel(Fl::event_dy());
                redraw();
            }
            return 1;
        default:
            return Fl_Gl_Window::handle(event);
    }
}

void TrackballWindow::advanceRotation() {
    if (spinning) {
        // The spin keeps the last drag step per 1/80 s, whatever the frame
        // rate: a frame of frameTime seconds turns by that many steps.
        float step[4];
        scaleRotation(spin_quat, frameTime / kInitialFrameTime, step);
        addQuats(step, rot_quat, rot_quat);
    }
    // Needed without a spin too, since drag changes rot_quat but not the matrix.
    buildRotmatrix(rot_matrix, rot_quat);
}

void TrackballWindow::applyTrackball(float s) {
    // The translation comes before the rotation, so the pan does not turn with the scene.
    glTranslatef(s * pan_x, s * pan_y, -s * zoom);
    advanceRotation();
    glMultMatrixf(rot_matrix);
}

}  // namespace mossbrick

// The OpenGL window base of the game view: the mouse turns, shifts and zooms
// the scene. The frame applies the result with applyTrackball.
#pragma once

#include <FL/Fl_Gl_Window.H>

namespace mossbrick {

class TrackballWindow : public Fl_Gl_Window {
  public:
    // mode 2: right button rotates, middle button pans, the wheel zooms.
    // Any other mode: left rotates, middle zooms, right pans.
    TrackballWindow(int x, int y, int w, int h, const char* label, int mode);

    int handle(int event) override;
    // Hook of our own for subclasses; not used by the game.
    virtual int trackballExtra() { return 0; }

    // Multiplies the current modelview matrix by the camera: the pan and the
    // zoom scaled by s, then the rotation (which keeps spinning by the last
    // drag step while `spinning` is set). Needs a current GL context.
    void applyTrackball(float s);

    // The mouse buttons (1 left, 2 middle, 3 right; 0 none) of each action.
    int rotateButton() const;
    int zoomButton() const;
    int panButton() const;

    // The toolkit-free core of handle: a press of `button` at (x, y), and a
    // drag to (x, y) with `button` held, which returns whether the camera
    // changed (a redraw is due).
    void press(int button, int x, int y);
    bool drag(int button, int x, int y);
    void wheel(int dy);
    // Builds rot_matrix from rot_quat, after the spin step of a frame.
    void advanceRotation();
    // Stops the spin and puts rotation, zoom and pan back to their start
    // values, for a player who has lost the field.
    void resetCamera();

    float pan_x = 0, pan_y = 0;
    float zoom = 0;
    float mouse_scale = 1.0f;
    float spin_quat[4];
    float rot_quat[4];
    int last_x = 0, last_y = 0;
    int cur_x = 0, cur_y = 0;
    bool spinning = false;
    float rot_matrix[16] = {};
    int mode;
};

}  // namespace mossbrick

// The yardstick of the start-up benchmark: a window of the game's size with
// a 512 x 512 FLTK GL view that clears and swaps, and nothing else.
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Gl_Window.H>
#include <FL/gl.h>

namespace {

class ClearingView : public Fl_Gl_Window {
  public:
    ClearingView() : Fl_Gl_Window(0, 23, 512, 512) { mode(FL_RGB | FL_DOUBLE | FL_DEPTH); }
    void draw() override {
        glClearColor(0.58f, 0.62f, 0.75f, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
};

}  // namespace

int main(int argc, char** argv) {
    Fl_Double_Window window(513, 553, "bare GL window");
    ClearingView view;
    window.end();
    window.show(argc, argv);
    return Fl::run();
}

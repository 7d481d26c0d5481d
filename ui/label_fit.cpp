#include "ui/label_fit.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>
#include <FL/fl_draw.H>

namespace mossbrick {
namespace {

// The width a button leaves its label: inside its box, and for a light
// button right of the light, which is as wide as the label is high.
int labelRoom(const Fl_Button& b) {
    const bool light = dynamic_cast<const Fl_Light_Button*>(&b) != nullptr;
    const int frame = Fl::box_dx(b.box());
    const int lightWidth = light ? frame + 2 + b.labelsize() + 2 : frame + 1;
    return b.w() - lightWidth - frame - 1;
}

}  // namespace

void shrinkLabelsToFit(std::initializer_list<Fl_Button*> row, int largest, int smallest) {
    fl_open_display();
    auto fits = [&](int size) {
        for (Fl_Button* b : row) {
            b->labelsize(size);
            fl_font(b->labelfont(), size);
            if (fl_width(b->label()) > labelRoom(*b)) return false;
        }
        return true;
    };
    int size = largest;
    while (size > smallest && !fits(size)) --size;
    for (Fl_Button* b : row) b->labelsize(size);
}

}  // namespace mossbrick

#pragma once
// Rows of buttons that keep their places and widths: when a label is too
// wide for its button (it would run into the next one), the whole row is
// set a point smaller until every label fits, down to a size that can still
// be read, so the row keeps one size of lettering. Longer translated words
// are what usually needs it; the English labels fit at the designed size.
#include <initializer_list>

class Fl_Button;

namespace mossbrick {

// Sets every button of the row to the largest size from `largest` down to
// `smallest` at which all their labels fit.
void shrinkLabelsToFit(std::initializer_list<Fl_Button*> row, int largest, int smallest);

}  // namespace mossbrick

#pragma once
// A slider whose range the player can edit: a value field, a horizontal
// slider and the minimum and maximum fields in one row. The range typed into
// the fields holds for this run only; whoever builds the slider sets the
// range it starts with.
#include <FL/Fl_Group.H>

class Fl_Float_Input;
class Fl_Slider;

namespace mossbrick {

class RangeSlider : public Fl_Group {
  public:
    // Geometry for a row of height h and width w: the value field 2h wide at
    // the left, the slider from 2h + 1 to w - 3h, the minimum field at
    // w - 3h + 1 and the maximum field at w - h + 2, so that the group's
    // width w() is w + h + 2. The range starts as 0..1 and the value as 0.
    RangeSlider(int x, int y, int w, int h);

    // A new group width lays the row out again as above for w = w() - h - 2:
    // the fields keep their width and the slider takes what is left.
    void resize(int x, int y, int w, int h) override;

    float value() const { return value_; }
    // Sets the value clamped into the range and shows it in the slider and
    // the value field. Does not count as a change by the player.
    void value(float v);
    float minimum() const { return minimum_; }
    float maximum() const { return maximum_; }
    // Sets both ends, clamps the value into them and shows them.
    void range(float minimum, float maximum);

    Fl_Slider* slider() const { return slider_; }
    Fl_Float_Input* valueField() const { return valueField_; }
    Fl_Float_Input* minimumField() const { return minimumField_; }
    Fl_Float_Input* maximumField() const { return maximumField_; }

  protected:
    // Called after the player moved the slider or typed a value.
    virtual void valueChangedByPlayer() {}
    float clamped(float v) const;

  private:
    static void onSlider(Fl_Widget* w, void* self);
    static void onValueField(Fl_Widget* w, void* self);
    static void onMinimumField(Fl_Widget* w, void* self);
    static void onMaximumField(Fl_Widget* w, void* self);
    void layOut();
    void showValue();
    void showRange();

    float value_ = 0.0f;
    float minimum_ = 0.0f;
    float maximum_ = 1.0f;
    Fl_Float_Input* valueField_;
    Fl_Slider* slider_;
    Fl_Float_Input* minimumField_;
    Fl_Float_Input* maximumField_;
};

// The text a field shows for a number: at most six significant digits.
void showNumber(Fl_Float_Input& field, float v);
// The number typed into a field; false when the text is not a number.
bool readNumber(const Fl_Float_Input& field, float& v);

}  // namespace mossbrick

#include "ui/range_slider.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include <FL/Fl_Float_Input.H>
#include <FL/Fl_Slider.H>

namespace mossbrick {

void showNumber(Fl_Float_Input& field, float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    field.value(text);
}

bool readNumber(const Fl_Float_Input& field, float& v) {
    const char* text = field.value();
    char* end = nullptr;
    const float parsed = std::strtof(text, &end);
    if (end == text) return false;
    while (*end == ' ') ++end;
    if (*end != '\0' || !std::isfinite(parsed)) return false;
    v = parsed;
    return true;
}

// The group reaches to the maximum field's right edge, so that the whole
// field takes clicks.
RangeSlider::RangeSlider(int x, int y, int w, int h) : Fl_Group(x, y, w + h + 2, h) {
    valueField_ = new Fl_Float_Input(x, y, 2 * h, h);
    slider_ = new Fl_Slider(x, y, h, h);
    minimumField_ = new Fl_Float_Input(x, y, 2 * h, h);
    maximumField_ = new Fl_Float_Input(x, y, 2 * h, h);
    end();
    resizable(nullptr);
    layOut();

    slider_->type(FL_HOR_NICE_SLIDER);
    slider_->callback(onSlider, this);
    // The fields act on Enter or when the player leaves them, so a number
    // is not clamped while it is still being typed.
    for (Fl_Float_Input* field : {valueField_, minimumField_, maximumField_})
        field->when(FL_WHEN_ENTER_KEY | FL_WHEN_RELEASE);
    valueField_->callback(onValueField, this);
    minimumField_->callback(onMinimumField, this);
    maximumField_->callback(onMaximumField, this);
    showRange();
    showValue();
}

void RangeSlider::resize(int x, int y, int w, int h) {
    // The group's own resize would only move the children.
    Fl_Widget::resize(x, y, w, h);
    layOut();
}

void RangeSlider::layOut() {
    const int h = this->h();
    const int w = this->w() - h - 2;
    valueField_->resize(x(), y(), 2 * h, h);
    slider_->resize(x() + 2 * h + 1, y(), w - 5 * h - 1, h);
    minimumField_->resize(x() + w - 3 * h + 1, y(), 2 * h, h);
    maximumField_->resize(x() + w - h + 2, y(), 2 * h, h);
}

float RangeSlider::clamped(float v) const {
    if (v < minimum_) return minimum_;
    if (v > maximum_) return maximum_;
    return v;
}

void RangeSlider::value(float v) {
    value_ = clamped(v);
    showValue();
}

void RangeSlider::range(float minimum, float maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    showRange();
    value(value_);
}

void RangeSlider::showValue() {
    slider_->value(value_);
    showNumber(*valueField_, value_);
}

void RangeSlider::showRange() {
    slider_->bounds(minimum_, maximum_);
    showNumber(*minimumField_, minimum_);
    showNumber(*maximumField_, maximum_);
    slider_->redraw();
}

void RangeSlider::onSlider(Fl_Widget*, void* self) {
    auto* s = static_cast<RangeSlider*>(self);
    s->value_ = s->clamped(static_cast<float>(s->slider_->value()));
    showNumber(*s->valueField_, s->value_);
    s->valueChangedByPlayer();
}

void RangeSlider::onValueField(Fl_Widget*, void* self) {
    auto* s = static_cast<RangeSlider*>(self);
    float typed = s->value_;
    if (readNumber(*s->valueField_, typed)) s->value_ = s->clamped(typed);
    // The field shows what was taken: the clamped number, or the old value
    // when the text was no number.
    s->showValue();
    s->valueChangedByPlayer();
}

// A typed end replaces that end of the range; the value is clamped to it
// only when it is next set.
void RangeSlider::onMinimumField(Fl_Widget*, void* self) {
    auto* s = static_cast<RangeSlider*>(self);
    readNumber(*s->minimumField_, s->minimum_);
    s->showRange();
}

void RangeSlider::onMaximumField(Fl_Widget*, void* self) {
    auto* s = static_cast<RangeSlider*>(self);
    readNumber(*s->maximumField_, s->maximum_);
    s->showRange();
}

}  // namespace mossbrick

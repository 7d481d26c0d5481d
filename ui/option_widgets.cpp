/*
 * Widgets that show and edit one setting each through a SettingBinding. A player's change goes to
 * the binding first and then to the optional notify function. In the other direction there is no
 * signal: each draw() asks the binding whether the widget must take over the member's value, and
 * if so adopts it and paints again where needed.
 */
#include "ui/option_widgets.h"

#include "common/translation.h"

#include <string>

namespace mossbrick {

// ---- OptionCheck -----------------------------------------------------------

OptionCheck::OptionCheck(int x, int y, bool* member, NotifyFunction notify)
    : Fl_Check_Button(x, y, 20, 20), binding_(member, *member ? 1.0 : 0.0), notify_(notify) {
    // Set before the callback is installed, and from code, so building the widget notifies nobody.
    Fl_Check_Button::value(*member ? 1 : 0);
    callback(onToggle);
}

void OptionCheck::onToggle(Fl_Widget* w, void*) {
    auto* check = static_cast<OptionCheck*>(w);
    check->binding_.userChanged(check->value());
    if (check->notify_) check->notify_();
}

void OptionCheck::draw() {
    Fl_Check_Button::draw();
    if (!binding_.afterDraw(value())) return;
    Fl_Check_Button::value(binding_.member() ? 1 : 0);
    Fl_Check_Button::draw();
}

// ---- OptionSlider, OptionIntSlider -----------------------------------------

template <class Member>
BoundSlider<Member>::BoundSlider(int x, int y, int w, Member* member, float minimum, float maximum,
                                 NotifyFunction notify)
    : RangeSlider(x, y, w, kHeight), binding_(member, 0.0), notify_(notify) {
    // The range comes first, so the value is set with its final limits in place.
    range(minimum, maximum);
    RangeSlider::value(static_cast<float>(*member));
    // Starts from what the slider reports, which can differ from the member: as a float, 16777217
    // becomes 16777216.
    binding_ = SettingBinding<Member>(member, RangeSlider::value());
}

template <class Member>
void BoundSlider<Member>::valueChangedByPlayer() {
    binding_.userChanged(RangeSlider::value());
    if (notify_) notify_();
}

template <class Member>
void BoundSlider<Member>::draw() {
    RangeSlider::draw();
    const float shown = RangeSlider::value();
    if (!binding_.afterDraw(shown)) return;
    RangeSlider::value(static_cast<float>(binding_.member()));
    // Paints a second time only if the slider really ended up elsewhere.
    if (RangeSlider::value() != shown) RangeSlider::draw();
}

// The member functions are defined in this file, so another member type needs its own line here to
// link.
template class BoundSlider<float>;
template class BoundSlider<std::int32_t>;

// ---- RadioColumn -----------------------------------------------------------

RadioColumn::RadioColumn(int x, int y, int w) : Fl_Group(x, y, w, 0) {
    // The constructor opened the group; closing it keeps later widgets out of the column.
    end();
    // Growing the column, or the tree moving it, keeps the buttons' sizes.
    resizable(nullptr);
}

void RadioColumn::addButton(std::string_view label) {
    const int index = buttonCount();
    begin();
    auto* b = new Fl_Check_Button(x(), y() + index * kPitch, w(), kButtonHeight);
    end();
    // The string is a temporary, so the button needs its own copy.
    b->copy_label(std::string(label).c_str());
    b->type(FL_RADIO_BUTTON);
    b->down_box(FL_DOWN_BOX);
    b->callback(onButton, this);
    buttons_.push_back(b);
    size(w(), h() + kPitch);
}

// An index without a button, such as -1, switches all of them off.
void RadioColumn::selectIndex(int index) {
    for (int i = 0; i < buttonCount(); ++i) buttons_[i]->value(i == index ? 1 : 0);
}

int RadioColumn::selectedIndex() const {
    for (int i = 0; i < buttonCount(); ++i)
        if (buttons_[i]->value()) return i;
    return -1;
}

void RadioColumn::onButton(Fl_Widget* w, void* column) {
    auto* c = static_cast<RadioColumn*>(column);
    for (int i = 0; i < c->buttonCount(); ++i)
        if (c->buttons_[i] == w && c->buttons_[i]->value()) c->buttonPressed(i);
}

// ---- OptionRadio -----------------------------------------------------------

OptionRadio::OptionRadio(int x, int y, std::int32_t* member,
                         const std::vector<std::string_view>& choices, NotifyFunction notify)
    : RadioColumn(x, y, kWidth), binding_(member, -1.0), notify_(notify) {
    for (std::string_view choice : choices) addButton(tr(std::string(choice).c_str()));
    selectIndex(*member);
    // A member outside the choices selects nothing, so with three choices and a value of 7 the
    // binding starts from -1.
    binding_ = SettingBinding<std::int32_t>(member, selectedIndex());
}

void OptionRadio::buttonPressed(int index) {
    binding_.userChanged(index, inRange(index));
    if (notify_) notify_();
}

void OptionRadio::draw() {
    RadioColumn::draw();
    const int shown = selectedIndex();
    if (!binding_.afterDraw(shown, inRange(shown))) return;
    selectIndex(binding_.member());
    if (selectedIndex() != shown) RadioColumn::draw();
}

}  // namespace mossbrick

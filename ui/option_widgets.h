#pragma once
// The widgets of the settings tree, each bound to one member of the options
// record. A change by the player goes into the member at once and then to
// the widget's notify function. Every draw also compares the widget with its
// member, so changes made elsewhere (the speed presets, the game window's
// toggles) show up the next time the tree is drawn.
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Group.H>

#include "ui/range_slider.h"
#include "ui/setting_sync.h"

namespace mossbrick {

// What the renderer must take over after a change; null for nothing.
using NotifyFunction = void (*)();

// A 20 x 20 check box without a label of its own, bound to a bool.
class OptionCheck : public Fl_Check_Button {
  public:
    OptionCheck(int x, int y, bool* member, NotifyFunction notify);

  protected:
    void draw() override;

  private:
    static void onToggle(Fl_Widget* w, void*);
    SettingBinding<bool> binding_;
    NotifyFunction notify_;
};

// A RangeSlider 20 pixels high bound to a float (OptionSlider) or an int32
// that takes the value truncated toward zero (OptionIntSlider). A member
// outside the range is shown clamped and, at the following draw, written
// back clamped.
template <class Member>
class BoundSlider : public RangeSlider {
  public:
    static constexpr int kHeight = 20;
    BoundSlider(int x, int y, int w, Member* member, float minimum, float maximum,
                NotifyFunction notify);

  protected:
    void draw() override;
    void valueChangedByPlayer() override;

  private:
    SettingBinding<Member> binding_;
    NotifyFunction notify_;
};

using OptionSlider = BoundSlider<float>;
using OptionIntSlider = BoundSlider<std::int32_t>;

// A column of check-box-style radio buttons, 21 pixels apart; the column
// grows by 21 pixels per button.
class RadioColumn : public Fl_Group {
  public:
    static constexpr int kButtonHeight = 20;
    static constexpr int kPitch = 21;

    RadioColumn(int x, int y, int w);
    // The button keeps a copy of the label.
    void addButton(std::string_view label);
    int buttonCount() const { return static_cast<int>(buttons_.size()); }
    Fl_Check_Button* button(int index) const { return buttons_[index]; }

    // Turns on the button with this index and off all others; an index
    // outside the column leaves every button off.
    virtual void selectIndex(int index);
    // The first button that is on, or -1 when none is.
    virtual int selectedIndex() const;

  protected:
    // A button was pressed by the player and is now on.
    virtual void buttonPressed(int /*index*/) {}

  private:
    static void onButton(Fl_Widget* w, void* column);
    std::vector<Fl_Check_Button*> buttons_;
};

// A radio column bound to an int32 index. A member outside the column's
// range shows no button on, and no value outside the range is ever written;
// the next press of a button selects it and stores its index.
class OptionRadio : public RadioColumn {
  public:
    static constexpr int kWidth = 200;
    OptionRadio(int x, int y, std::int32_t* member, const std::vector<std::string_view>& choices,
                NotifyFunction notify);

  protected:
    void draw() override;
    void buttonPressed(int index) override;

  private:
    bool inRange(int index) const { return index >= 0 && index < buttonCount(); }
    SettingBinding<std::int32_t> binding_;
    NotifyFunction notify_;
};

}  // namespace mossbrick

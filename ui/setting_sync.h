#pragma once
// How a settings widget stays in step with the option member it is bound
// to, apart from the toolkit: the conversions from what a widget shows to
// what the member stores, and the reconciliation every bound widget runs
// after it has drawn itself. Values a widget shows are doubles here: 0 or 1
// for a check box, the value of a slider, the index of a radio button (-1
// when none is on).
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace mossbrick {

// Check boxes store 1 or 0, sliders their value, integer sliders and radio
// columns the value truncated toward zero (saturated at the int32 limits,
// so no shown value is undefined to convert).
template <class Member>
Member storedValue(double shown) {
    if constexpr (std::is_same_v<Member, bool>) {
        return shown != 0.0;
    } else if constexpr (std::is_floating_point_v<Member>) {
        return static_cast<Member>(shown);
    } else {
        using Limits = std::numeric_limits<Member>;
        if (!(shown > static_cast<double>(Limits::min()))) return Limits::min();  // NaN too
        if (shown >= static_cast<double>(Limits::max())) return Limits::max();
        return static_cast<Member>(std::trunc(shown));
    }
}

template <class Member>
double shownValue(Member member) {
    if constexpr (std::is_same_v<Member, bool>)
        return member ? 1.0 : 0.0;
    else
        return static_cast<double>(member);
}

// One widget's binding: the member and the value it last synchronised.
template <class Member>
class SettingBinding {
  public:
    // `shown` is what the widget shows at creation (the member's value as far
    // as the widget can show it).
    SettingBinding(Member* member, double shown) : member_(member), last_(shown) {}

    Member& member() const { return *member_; }
    double memberValue() const { return shownValue(*member_); }

    // The player changed the widget: the member takes the value at once, and
    // it counts as synchronised (a writer that acts before the next draw is
    // not overwritten by it).
    // `storable` is false for a value the member must never hold (a radio
    // column with no button on).
    void userChanged(double shown, bool storable = true) {
        if (!storable) return;
        *member_ = storedValue<Member>(shown);
        last_ = shown;
    }

    // Runs after the widget has drawn. A value shown since the last draw
    // that differs from the last synchronised one was set by the player and
    // goes into the member. When the member then differs from what is shown,
    // another writer changed it: returns true, and the caller shows the
    // member's value (sliders clamp it). The member's own value becomes the
    // last synchronised one, so a value shown clamped reaches the member at
    // the following draw.
    bool afterDraw(double shown, bool storable = true) {
        if (shown != last_) {
            last_ = shown;
            if (storable) *member_ = storedValue<Member>(shown);
        }
        if (memberValue() == shown) return false;
        last_ = memberValue();
        return true;
    }

  private:
    Member* member_;
    double last_;
};

}  // namespace mossbrick

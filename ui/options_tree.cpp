#include "ui/options_tree.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Tree.H>
#include <FL/fl_draw.H>

#include "common/log.h"
#include "common/translation.h"
#include "options/options.h"
#include "options/settings_tree.h"
#include "ui/option_widgets.h"
#include "ui/range_slider.h"
#include "ui/settings_renderer.h"

namespace mossbrick {
namespace {

NotifyFunction notifyFunction(SettingNotify notify) {
    switch (notify) {
        case SettingNotify::GlState:
            return glChange;
        case SettingNotify::Lighting:
            return lightingChange;
        case SettingNotify::Palette:
            return paletteChange;
        case SettingNotify::Nothing:
            break;
    }
    return nullptr;
}

Fl_Widget* boundWidget(const SettingRow& row, int x) {
    const NotifyFunction notify = notifyFunction(row.notify);
    switch (row.kind) {
        case SettingKind::Check:
            return new OptionCheck(x, 0, std::get<bool*>(row.member), notify);
        case SettingKind::Slider:
            return new OptionSlider(x, 0, row.width, std::get<float*>(row.member), row.minimum,
                                    row.maximum, notify);
        case SettingKind::IntSlider:
            return new OptionIntSlider(x, 0, row.width, std::get<std::int32_t*>(row.member),
                                       row.minimum, row.maximum, notify);
        case SettingKind::Radio:
            return new OptionRadio(x, 0, std::get<std::int32_t*>(row.member), row.choices, notify);
        case SettingKind::Branch:
            break;
    }
    return nullptr;
}

// A leaf's row. This toolkit's tree has no sideways scrolling, so a slider
// row is narrowed, down to its fields and a short slider, to end inside the
// tree wherever the leaf's depth puts it; it never grows past its designed
// width.
class LeafRow : public Fl_Group {
  public:
    LeafRow(int w, int h) : Fl_Group(0, 0, w, h) {}
    void fitToTree(RangeSlider& slider) {
        slider_ = &slider;
        designedWidth_ = slider.w();
    }
    void resize(int x, int y, int w, int h) override {
        Fl_Group::resize(x, y, w, h);
        fit();
    }

  protected:
    // Also at every draw: a wider or narrower window leaves the row where
    // it is, so the tree does not resize it.
    void draw() override {
        fit();
        Fl_Group::draw();
    }

  private:
    void fit() {
        const auto* tree = dynamic_cast<const Fl_Tree*>(parent());
        if (!slider_ || !tree) return;
        const int scrollbar =
            tree->scrollbar_size() ? tree->scrollbar_size() : Fl::scrollbar_size();
        const int room = tree->x() + tree->w() - Fl::box_dx(tree->box()) - scrollbar - slider_->x();
        // Three fields and a slider as wide as the row is high.
        const int narrowest = 7 * slider_->h() + 3;
        const int width = std::clamp(room, narrowest, std::max(narrowest, designedWidth_));
        if (width != slider_->w()) slider_->size(width, slider_->h());
    }

    RangeSlider* slider_ = nullptr;
    int designedWidth_ = 0;
};

// What a leaf shows: its label, then its bound widget beside it, or for a
// slider under it, so that the range fields fit in the tree at the deepest
// level. This toolkit's tree draws an item's widget in place of the item's
// label, so the row carries the label itself. The row is never resizable:
// the tree moves it to the leaf's place, and its children keep their sizes.
Fl_Group* leafRow(std::string_view text, const std::function<Fl_Widget*(int x)>& makeWidget) {
    const std::string label(text);
    fl_font(kTreeLabelFont, kTreeLabelSize);
    const int labelWidth = static_cast<int>(fl_width(label.c_str())) + 2;
    auto* group = new LeafRow(labelWidth, RadioColumn::kButtonHeight);
    auto* box = new Fl_Box(0, 0, labelWidth, RadioColumn::kButtonHeight);
    box->copy_label(label.c_str());
    box->labelfont(kTreeLabelFont);
    box->labelsize(kTreeLabelSize);
    box->labelcolor(FL_BLACK);
    box->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_TOP);
    Fl_Widget* widget = makeWidget(labelWidth);
    group->end();
    group->resizable(nullptr);
    if (auto* slider = dynamic_cast<RangeSlider*>(widget)) {
        slider->position(0, box->h() + 1);
        group->size(std::max(labelWidth, slider->w()), slider->y() + slider->h());
        group->fitToTree(*slider);
    } else {
        group->size(labelWidth + widget->w(), widget->h());
    }
    return group;
}

// An item is as tall as its icon when the icon is taller than its label, and
// a transparent icon one pixel wide is the toolkit's only way to make an
// item as tall as its widget (a radio column of several buttons).
Fl_RGB_Image* spacerIcon(int height) {
    static std::map<int, std::unique_ptr<Fl_RGB_Image>> icons;
    std::unique_ptr<Fl_RGB_Image>& icon = icons[height];
    if (!icon) {
        auto* pixels = new unsigned char[static_cast<std::size_t>(height) * 4]();
        icon = std::make_unique<Fl_RGB_Image>(pixels, 1, height, 4);
        icon->alloc_array = 1;
    }
    return icon.get();
}

// The branches of colour sliders start folded away, so the tree opens at a
// readable length.
bool startsClosed(std::string_view path) {
    return path.ends_with("component/");
}

}  // namespace

void setupOptionsTree(Fl_Tree& tree) {
    // The label widths are measured in the tree's font.
    fl_open_display();
    tree.root_label("root");
    tree.item_labelfont(kTreeLabelFont);
    tree.item_labelsize(kTreeLabelSize);
    tree.item_labelfgcolor(FL_BLACK);
    tree.selectmode(FL_TREE_SELECT_NONE);
    buildOptionsTree(options, tree);
}

void buildOptionsTree(Options& record, Fl_Tree& tree) {
    std::vector<Fl_Tree_Item*> closed;
    tree.begin();
    for (const SettingRow& row : settingsTree(record)) {
        const std::string text(row.text);
        if (row.kind == SettingKind::Branch) {
            // A branch's path is translated whole, so every path of a
            // catalogue starts with its parent's translated path.
            Fl_Tree_Item* branch = tree.add(tr(text.c_str()));
            if (branch && startsClosed(row.text)) closed.push_back(branch);
            continue;
        }
        Fl_Tree_Item* parent = tree.find_item(tr(std::string(row.branch).c_str()));
        if (!parent) {
            logError("\noptions tree: no branch " + std::string(row.branch) + " for " + text);
            continue;
        }
        // Added by label, not by path: labels such as "slices (tube/round):"
        // contain a slash.
        addTreeLeaf(tree, parent, treeLabel(row.text),
                    [&row](int x) { return boundWidget(row, x); });
    }
    tree.end();
    // Closed once their leaves exist: closing hides the leaves' widgets, and
    // a widget the tree never places would take the clicks meant for others.
    for (Fl_Tree_Item* branch : closed) branch->close();
}

std::string paddedLabel(std::string_view text, std::size_t width) {
    std::string label(text);
    std::size_t letters = 0;
    for (char c : label)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++letters;
    if (letters < width) label.append(width - letters, ' ');
    return label + ":";
}

std::string treeLabel(std::string_view padded) {
    const std::string english(padded);
    const char* shown = tr(english.c_str());
    if (shown == english.c_str() || english.empty() || english.back() != ':') return shown;
    std::string_view text(shown);
    while (!text.empty() && (text.back() == ':' || text.back() == ' ')) text.remove_suffix(1);
    return paddedLabel(text, english.size() - 1);
}

void addTreeLeaf(Fl_Tree& tree, Fl_Tree_Item* parent, std::string_view label,
                 const std::function<Fl_Widget*(int x)>& makeWidget) {
    Fl_Tree_Item* leaf = tree.add(parent, std::string(label).c_str());
    Fl_Group* widget = leafRow(label, makeWidget);
    leaf->widget(widget);
    leaf->usericon(spacerIcon(widget->h()));
}

}  // namespace mossbrick

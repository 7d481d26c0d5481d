#pragma once
// The settings tree of the options window: one node per row of the settings
// table (options/settings_tree.h), each leaf carrying its bound widget
// beside its label, which is set in a fixed-width font so that the
// blank-padded labels line up; a slider with its range fields goes under its
// label, narrowed to end inside the tree.
#include <functional>
#include <string>
#include <string_view>

#include <FL/Enumerations.H>

class Fl_Tree;
class Fl_Tree_Item;
class Fl_Widget;

namespace mossbrick {

struct Options;

// The toolkit's fixed-width font: its "screen" font has no face of its own
// on this platform and falls back to a proportional one.
inline constexpr Fl_Font kTreeLabelFont = FL_COURIER;
inline constexpr int kTreeLabelSize = 14;

// Configures the tree (root label, leaf font, widgets beside the labels)
// and builds it from the global options record. Call once.
void setupOptionsTree(Fl_Tree& tree);

// Creates every node and widget of the settings table in its order, bound to
// `record`, which must outlive the tree.
void buildOptionsTree(Options& record, Fl_Tree& tree);

// A leaf's label as the player reads it: the English table's labels are
// blank-padded so that their colons line up in the fixed-width font; a
// translation is padded to the same column ("gravity constant :" stays as it
// is without a catalogue, and becomes "Schwerkraft      :" in German).
std::string treeLabel(std::string_view padded);
// `text` padded with blanks to `width` letters (UTF-8), then ':'.
std::string paddedLabel(std::string_view text, std::size_t width);

// Adds a leaf under `parent` that shows `label` in the tree's font and,
// beside it, the widget `makeWidget` creates with its left edge at x (and
// y = 0; the tree places the row). The leaf is as tall as the widget; a
// RangeSlider goes on a line of its own under the label instead.
void addTreeLeaf(Fl_Tree& tree, Fl_Tree_Item* parent, std::string_view label,
                 const std::function<Fl_Widget*(int x)>& makeWidget);

}  // namespace mossbrick

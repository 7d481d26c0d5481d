#pragma once
// The settings tree of the options window: one node per row of the settings
// table (options/settings_tree.h), each leaf carrying its bound widget
// beside its label, which is set in a fixed-width font so that the
// blank-padded labels line up.
#include <FL/Enumerations.H>

class Fl_Tree;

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

}  // namespace mossbrick

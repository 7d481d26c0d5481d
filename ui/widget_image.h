#pragma once
// Pictures of the data archive as toolkit images, for the splash, the speed
// dialog and the main window's buttons.
#include <string_view>

class Fl_RGB_Image;

namespace mossbrick {

class ResourceArchive;

// The picture at `path` as a toolkit image that owns a copy of its pixels
// (depth 4). The caller owns the image. Null when there is no picture.
Fl_RGB_Image* loadWidgetImage(const ResourceArchive& archive, std::string_view path);

}  // namespace mossbrick

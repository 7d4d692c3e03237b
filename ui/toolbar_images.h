#pragma once

// The two toolbar images, drawn in code at 20 x 20 on white.

#include <QPixmap>

namespace ui {

constexpr int kToolImageSide = 20;

// Three red dots joined into a triangle by thin lines: the analysis.
QPixmap findPathImage();
// A black diagonal cross: the clear command.
QPixmap clearImage();

} // namespace ui

#pragma once

// The toolbar images, drawn in code at 20 x 20 on white. The file, picture and help buttons
// take the desktop's icon theme first; these drawings stand in where the theme has no such icon.

#include <QPixmap>

namespace ui {

constexpr int kToolImageSide = 20;

// Three red dots joined into a triangle by thin lines: the analysis.
QPixmap findPathImage();
// A black diagonal cross: the clear command.
QPixmap clearImage();
// An opened folder with a red arrow out of it: opening a network.
QPixmap openImage();
// A diskette with a red label: saving the network.
QPixmap saveImage();
// A black arrow bending back to the left, and the same to the right: undo and redo.
QPixmap undoImage();
QPixmap redoImage();
// A red question mark in a black ring: the help.
QPixmap helpImage();
// A framed picture of two joined red nodes: saving the drawing as a picture.
QPixmap pictureImage();
// A grid of squares, dark to light: the matrix as a picture.
QPixmap matrixImage();
// A browser's window, its title bar blue, with two joined red nodes: the drawing as a web page.
QPixmap webPageImage();

} // namespace ui

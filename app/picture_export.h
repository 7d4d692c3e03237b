#pragma once

// velmora --export and --export-matrix: the window's pictures without a window. The file is
// opened as the window opens it, the picture drawn by the window's own code, and nothing is
// shown; the platform is offscreen unless the caller chose another, so that no display is
// needed.

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct PictureExport
{
    enum class Kind { Drawing, Matrix };
    enum class Mark { None, Route, Watch };

    Kind What = Kind::Drawing;
    QString Out; // .svg or .png
    int Scale = 0; // --scale 1 or 2; 0: from the name, "@2x.png" being twice the size
    Mark Shown = Mark::None;
    // The pair, as node numbers or as ids of the file: a number is taken as a number first.
    std::string Start, Target;
    std::optional<int32_t> Pass; // --watch's pass; the last when not given
    bool Detours = false;
    QString File;
};

// Whether the arguments ask for a picture rather than the window.
bool AsksForPicture(int argc, const char *const *argv);

// Reads the arguments after the program's name, once Qt and the application have taken
// theirs; returns an empty string, or what is wrong with them in one line.
std::string ParsePictureExport(int argc, const char *const *argv, PictureExport &request);

// Opens the file, draws and saves the picture: 0 when it is written, 2 after one line on
// standard error when the file or the pair cannot be, and then no file is written.
int RunPictureExport(const PictureExport &request);

} // namespace app

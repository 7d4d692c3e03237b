#pragma once

// The fonts and the widget style the window's layout was measured in. Every width of the layout
// fits Tahoma at a character height of 10 px, and the node numbers are in the old 8-point sans
// serif; Debian's fonts-wine ships free fonts with those metrics but does not register them with
// fontconfig, so the window registers them itself. Where they are missing, Qt falls back to a
// wider font and the window starts all the same.

#include <QString>

namespace ui {

inline constexpr char kWindowFontFamily[] = "Tahoma";
inline constexpr char kNumberFontFamily[] = "MS Sans Serif";

// Where fonts-wine puts them.
inline constexpr char kClassicFontDirectory[] = "/usr/share/wine/fonts";

// Registers the fonts and sets the application's style (unless QT_STYLE_OVERRIDE names one),
// once per process; later calls do nothing. Needs a QApplication.
void UseClassicLook();

// Registers those of the three fonts that the folder holds; returns how many.
int RegisterClassicFonts(const QString &directory);

} // namespace ui

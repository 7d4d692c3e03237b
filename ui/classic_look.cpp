#include "ui/classic_look.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QStyle>
#include <QStyleFactory>

namespace ui {

namespace {

    // Tahoma, its bold face for the bold hint, and the 8-point sans serif of the node numbers.
    constexpr const char *kFontFiles[] = { "tahoma.ttf", "tahomabd.ttf", "ms_sans_serif.ttf" };

    // Group-box titles on the frame line, flat sunken frames and grey bevelled buttons, as on
    // the desktop the layout was made for.
    constexpr char kStyle[] = "Windows";

} // namespace

int RegisterClassicFonts(const QString &directory)
{
    int registered = 0;
    for (const char *file : kFontFiles) {
        const QString path = QDir(directory).filePath(QString::fromLatin1(file));
        if (QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0)
            ++registered;
    }
    return registered;
}

void UseClassicLook()
{
    static const bool done = [] {
        RegisterClassicFonts(QString::fromLatin1(kClassicFontDirectory));
        // A style the user asks for by Qt's own variable wins.
        if (!qEnvironmentVariableIsSet("QT_STYLE_OVERRIDE")) {
            if (QStyle *style = QStyleFactory::create(QString::fromLatin1(kStyle)))
                QApplication::setStyle(style);
        }
        return true;
    }();
    (void)done;
}

} // namespace ui

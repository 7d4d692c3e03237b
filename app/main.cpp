#include "ui/main_window.h"
#include "ui/velmora_application.h"

#include <QTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    ui::VelmoraApplication app(argc, argv);
    // Qt has taken its own options out of argv; what is left is at most one network file.
    if (argc > 2
        || (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")))) {
        std::fprintf(
            argc > 2 ? stderr : stdout, "usage: velmora [FILE]  (a network in node-link JSON)\n");
        return argc > 2 ? 2 : 0;
    }
    TForm1 Form1;
    Form1.show();
    // Opened once the window is up, so that a refused file's message shows over it.
    if (argc == 2)
        QTimer::singleShot(0, &Form1,
            [&Form1, file = QString::fromLocal8Bit(argv[1])] { Form1.OpenNetworkFile(file); });
    return app.exec();
}

#include "app/command_line.h"
#include "app/picture_export.h"
#include "ui/main_window.h"
#include "ui/velmora_application.h"

#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    // Before the application object, which aborts where there is no display.
    if (const char *answer = app::CommandLineAnswer(argc, argv))
        return std::fputs(answer, stdout) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
    if (const std::string refusal = app::CommandLineRefusal(argc, argv); !refusal.empty()) {
        std::fputs(refusal.c_str(), stderr);
        return 2;
    }
    // A picture needs no display: the offscreen platform serves unless another is asked for.
    const bool picture = app::AsksForPicture(argc, argv);
    if (picture && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::VelmoraApplication app(argc, argv);
    if (picture) {
        app::PictureExport request;
        if (const std::string error = app::ParsePictureExport(argc, argv, request);
            !error.empty()) {
            std::fprintf(stderr, "velmora: %s\n", error.c_str());
            return 2;
        }
        return app::RunPictureExport(request);
    }
    // Qt and the application have taken their options out of argv; what is left is at most one
    // network file.
    if (argc > 2) {
        std::fprintf(stderr, "usage: velmora [FILE]  (a network in node-link JSON or GraphML)\n");
        return 2;
    }
    TForm1 Form1;
    Form1.show();
    // Opened once the window is up, so that a refused file's message shows over it.
    if (argc == 2)
        QTimer::singleShot(0, &Form1,
            [&Form1, file = QString::fromLocal8Bit(argv[1])] { Form1.OpenNetworkFile(file); });
    return app.exec();
}

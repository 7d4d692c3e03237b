#include "app/command_line.h"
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
    ui::VelmoraApplication app(argc, argv);
    // Qt and the application have taken their options out of argv; what is left is at most one
    // network file.
    if (argc > 2) {
        std::fprintf(stderr, "usage: velmora [FILE]  (a network in node-link JSON)\n");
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

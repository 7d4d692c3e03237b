// Starts the application as the window program does and prints a caption in the language it
// chose, then the arguments it left, one a line: what a test of the choice at the start reads.

#include "ui/texts.h"
#include "ui/velmora_application.h"

#include <cstdio>

int main(int argc, char **argv)
{
    ui::VelmoraApplication app(argc, argv);
    std::printf("%s\n", ui::text(ui::texts::kDeleteEntries).toUtf8().constData());
    for (int i = 1; i < argc; ++i)
        std::printf("%s\n", argv[i]);
    return 0;
}

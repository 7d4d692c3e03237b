#include "ui/main_window.h"
#include "ui/velmora_application.h"

int main(int argc, char **argv)
{
    ui::VelmoraApplication app(argc, argv);
    TForm1 Form1;
    Form1.show();
    return app.exec();
}

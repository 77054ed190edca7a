// The main program VarnexExe: the application object with the program's
// dialogs, document template and plug-in host plugged in, then the message loop.
#include "core/gui/varnexexeapp.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication qtApp(argc, argv);
    CVarnexExeApp app(QCoreApplication::applicationFilePath());
    app.UseMessageBoxes();
    if (!app.InitInstance())
        return app.ExitInstance();
    qtApp.exec();
    return app.ExitInstance();
}

// The main program VarnexExe: the application object with the program's
// dialogs and project windows (with the export commands) plugged in, its
// start-up, the message loop and shut-down.
#include "programdialogs.h"
#include "programdoctemplate.h"

#include "core/gui/varnexexeapp.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication qtApp(argc, argv);
    CVarnexExeApp app(QCoreApplication::applicationFilePath());
    CProgramDialogs dialogs(app);
    app.SetDialogs(&dialogs);
    app.SetDocumentTemplateFactory(CProgramDocTemplate::Factory());
    app.UseMessageBoxes();
    if (!app.InitInstance())
        return app.ExitInstance();
    qtApp.exec();
    return app.ExitInstance();
}

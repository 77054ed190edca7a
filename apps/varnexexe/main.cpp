// The main program VarnexExe: the application object with the program's
// dialogs and project windows plugged in, its start-up, the message loop and shut-down.
#include "exportcommands.h"
#include "programdialogs.h"

#include "core/gui/varnexexeapp.h"
#include "platform/gui/programstyle.h"
#include "window/gui/projectdoctemplate.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication qtApp(argc, argv);
    QApplication::setStyle(new platform::ProgramStyle);
    CVarnexExeApp app(QCoreApplication::applicationFilePath());
    CProgramDialogs dialogs(app);
    app.SetDialogs(&dialogs);
    // The document's commands whose code lives in window/ and exchange/.
    app.SetDocumentTemplateFactory(CProjectDocTemplate::Factory(&AttachDocumentCommands));
    app.UseMessageBoxes();
    if (!app.InitInstance())
        return app.ExitInstance();
    qtApp.exec();
    return app.ExitInstance();
}

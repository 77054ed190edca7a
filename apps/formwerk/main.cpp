// The form designer Formwerk: the application object, start-up with the
// command line, the message loop and shut-down.
#include "designer/gui/formwerkapp.h"
#include "platform/gui/programstyle.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication qtApp(argc, argv);
    QApplication::setStyle(new platform::ProgramStyle);
    CFormwerkApp app;
    app.UseMessageBoxes();
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    if (!app.InitInstance(arguments)) {
        app.ExitInstance();
        return 1;
    }
    qtApp.exec();
    return app.ExitInstance();
}

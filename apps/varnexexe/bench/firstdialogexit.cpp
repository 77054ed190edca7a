// Preloaded into a program whose start-up is measured: the first modal
// dialog it runs is shown and drawn once, its title printed, and the process
// ends there, so that both programs stop at the same point.
#include <QApplication>
#include <QDialog>

#include <cstdio>
#include <unistd.h>

int QDialog::exec()
{
    show();
    QApplication::processEvents();
    std::printf("first dialog: %s\n", qPrintable(windowTitle()));
    std::fflush(stdout);
    _exit(0);
}

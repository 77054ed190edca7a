// The reference of the start-up figure: a minimal Qt widgets program that
// runs one dialog with a text and three buttons, as the start dialog has.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Minimal"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Willkommen")));
    for (const char *text : {"Neues Projekt", "Projekt oeffnen", "Beenden"})
        layout->addWidget(new QPushButton(QString::fromLatin1(text)));
    return dialog.exec();
}

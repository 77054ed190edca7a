// varnex_screenshots <installation> <folder>: starts the main program's
// windows offscreen on a copy of the installation with a sample project and
// saves the pictures the user guide shows as PNG files into <folder>:
// startbild, hauptfenster, projektdaten, nummerierung, preise, export-text,
// spaltentypen.
// A dialog that does not come up within a few seconds fails the run, so a
// build never waits on a window.
#include "apps/varnexexe/exportcommands.h"
#include "apps/varnexexe/programdialogs.h"
#include "apps/varnexexe/testing/sampleproject.h"
#include "core/gui/resources/commandids.h"
#include "core/gui/varnexexeapp.h"
#include "exchange/exportcolumn.h"
#include "exchange/gui/dlgexportcolumns.h"
#include "exchange/gui/resources/exportids.h"
#include "platform/gui/templatedialog.h"
#include "window/gui/projectdoctemplate.h"
#include "window/gui/resources/dialogids.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>

namespace {

// Copies every file under from to the same relative path under to, creating folders as needed and
// making each copy writable by its owner; QFile::copy does not overwrite a target that already
// exists.
void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(source, target);
        QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
    }
}

[[noreturn]] void fail(const QString &text)
{
    std::fprintf(stderr, "varnex_screenshots: %s\n", qPrintable(text));
    // _Exit ends the process at once, without destructors or Qt's shut-down, so fail can be called
    // from a timer inside any modal loop.
    std::_Exit(1);
}

// Answers the modal dialogs the program runs, one step per dialog in the
// order they come up.
class DialogScript : public QObject
{
public:
    using Step = std::function<void(QDialog &)>;
    // A 20 ms poll finds each dialog, because the program's code runs the dialogs in their own
    // modal loops, and the timer still fires inside them.
    explicit DialogScript(std::deque<Step> steps) : m_steps(std::move(steps))
    {
        connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
        m_poll.start(20);
    }

private:
    void poll()
    {
        // Only the top modal widget counts; a dialog already answered, and any dialog after the
        // last step, is left alone.
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog == m_last || m_steps.empty())
            return;
        m_last = dialog;
        // Taking the step off the deque before running it keeps each step for exactly one dialog.
        const Step step = std::move(m_steps.front());
        m_steps.pop_front();
        step(*dialog);
    }

    std::deque<Step> m_steps;
    QTimer m_poll;
    QPointer<QDialog> m_last;  // null once that dialog is gone, so a new one at its address counts
};

}  // namespace

int main(int argc, char *argv[])
{
    QApplication qtApp(argc, argv);
    const QStringList args = qtApp.arguments();
    // Exactly two arguments after the program name: the installation and the output folder.
    if (args.size() != 3)
        fail(QStringLiteral("usage: varnex_screenshots <installation> <folder>"));
    const QString output = args[2] + u'/';
    QDir().mkpath(output);

    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    // The program works on its own copy of these folders and of its library, so it writes nothing
    // into the installation.
    for (const char *sub : {"Resource", "Progdata", "Templates", "PlugIns"})
        copyTree(args[1] + u'/' + QLatin1String(sub), folder + QLatin1String(sub));
    QFile::copy(args[1] + QStringLiteral("/VarnexExe.so"), folder + QStringLiteral("VarnexExe.so"));
    QDir(folder).mkpath(QStringLiteral("Projekte"));
    // The recent-file list goes into the copy, not into the user's settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder + QStringLiteral("config"));
    // The project file is written before the application starts, so that it can be opened by path.
    const QString project = folder + QStringLiteral("Projekte/Weber.spr");
    if (!testing_support::writeSampleProject(project))
        fail(QStringLiteral("cannot write the sample project"));

    // One watchdog covers the whole run: after 30 seconds, fail ends the process whatever window
    // is up.
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [] { fail(QStringLiteral("a window did not come up in time")); });
    watchdog.start(30000);

    const auto save = [&output](QWidget &window, const char *name) {
        // processEvents lets the window lay itself out and paint before grab renders it.
        QApplication::processEvents();
        if (!window.grab().save(output + QLatin1String(name) + QStringLiteral(".png")))
            fail(QStringLiteral("cannot write ") + QLatin1String(name));
    };
    const auto click = [](QDialog &dialog, int id) {
        auto *button = qobject_cast<QAbstractButton *>(platform::findControl(&dialog, id));
        if (!button)
            fail(QStringLiteral("no button %1 in %2").arg(id).arg(dialog.windowTitle()));
        // The click is queued rather than made at once, so the step returns and the dialog's own
        // loop handles it; a control id that is not found ends the run.
        QTimer::singleShot(0, button, &QAbstractButton::click);
    };
    // Closes the dialog a step's dialog came from.
    const auto rejectCaller = [] {
        // Queued, this runs after the current dialog has closed, when the active modal widget is
        // the dialog that opened it.
        QTimer::singleShot(0, [] {
            if (auto *caller = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                caller->reject();
        });
    };
    // The steps follow the order in which the calls below open dialogs: the start dialog during
    // InitInstance, project data and its numbering dialog, prices, the text export, then the Excel
    // export and its columns dialog.
    DialogScript script({
        [&](QDialog &d) { save(d, "startbild"); d.reject(); },
        [&](QDialog &d) { save(d, "projektdaten"); click(d, varnexexe::IDC_NUMBERING); },
        [&](QDialog &d) {
            save(d, "nummerierung");
            d.reject();
            rejectCaller();
        },
        [&](QDialog &d) { save(d, "preise"); d.reject(); },
        [&](QDialog &d) { save(d, "export-text"); d.reject(); },
        [&](QDialog &d) { click(d, varnexexe::IDC_EXPORT_EXCEL_OK); },
        [&](QDialog &d) {
            // The Excel export's columns with quantity and prices as numbers, as the guide tells.
            int numbers = 0;
            // Each row of the columns dialog has a name control and a format control, whose ids
            // step by two from the ids of row 0.
            for (int row = 0; row < CDlgExportColumns::kRows; ++row) {
                const auto *name =
                    qobject_cast<QLineEdit *>(platform::findControl(&d, varnexexe::IDC_EXPORT_COLUMN_NAME0 + 2 * row));
                auto *format = qobject_cast<QComboBox *>(
                    platform::findControl(&d, varnexexe::IDC_EXPORT_COLUMN_FORMAT0 + 2 * row));
                if (name && format && QStringList{"Menge", "Einzelpreis", "Gesamtpreis"}.contains(name->text())) {
                    // findData finds the number format by its item data, not by its shown text.
                    format->setCurrentIndex(format->findData(ExportFormatNumber));
                    ++numbers;
                }
            }
            // All three column names must be found; a form without them fails the run instead of
            // saving a wrong picture.
            if (numbers != 3)
                fail(QStringLiteral("the form \"Export\" has no quantity and price columns"));
            save(d, "spaltentypen");
            d.reject();
            rejectCaller();
        },
    });

    // Wired as the main program is, but on the copied folder and without UseMessageBoxes.
    CVarnexExeApp app(folder + QStringLiteral("VarnexExe"));
    CProgramDialogs dialogs(app);
    app.SetDialogs(&dialogs);
    app.SetDocumentTemplateFactory(CProjectDocTemplate::Factory(&AttachDocumentCommands));
    if (!app.InitInstance())
        fail(QStringLiteral("the program did not start"));
    if (!app.Documents().OpenDocumentFile(project))
        fail(QStringLiteral("the sample project did not open"));
    CMainFrame *frame = app.MainFrame();
    // showNormal and a fixed size give the main-window picture the same size on every run.
    frame->showNormal();
    frame->resize(1000, 620);
    save(*frame, "hauptfenster");
    // Each call returns only once its dialog, and any dialog opened from it, has closed, so the
    // steps are used up in this order.
    frame->OnCommand(varnexexe::ID_PROJECT_INFO);
    app.OnSettingsPrices();
    frame->OnCommand(varnexexe::ID_EXPORT_TEXT);
    frame->OnCommand(varnexexe::ID_EXPORT_EXCEL);
    // qtApp.exec is never called: every picture was taken inside the modal loops above.
    const int exitCode = app.ExitInstance();
    // A dialog that never came up leaves its picture missing, and that fails the run here.
    for (const char *name : {"startbild", "hauptfenster", "projektdaten", "nummerierung", "preise", "export-text",
                             "spaltentypen"})
        if (!QFile::exists(output + QLatin1String(name) + QStringLiteral(".png")))
            fail(QStringLiteral("no picture ") + QLatin1String(name));
    return exitCode;
}

// The help documents of the default installation as the program opens them:
// "?" / "Hilfe..." and F1 open the user guide beside the program, F1 in the
// text export opens it at the export chapter, "Hilfe" of the numbering
// dialog opens ItemNumbering.pdf; pdftotext reads German text in the guide,
// and the import chapter's example room list.
#include "installation.h"
#include "apps/varnexexe/testing/sampleproject.h"

#include "../exportcommands.h"
#include "../programdialogs.h"
#include "core/gui/mainframe.h"
#include "core/gui/resources/commandids.h"
#include "core/projectdata.h"
#include "platform/gui/templatedialog.h"
#include "platform/gui/testing/openedurls.h"
#include "platform/testing/outsideprogram.h"
#include "window/gui/projectdoctemplate.h"
#include "window/gui/resources/dialogids.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QShortcut>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// The text of pages `first` to `last` (0: to the end) of a PDF; empty when pdftotext failed.
QString pdfText(const QString &pdf, int first = 1, int last = 0)
{
    // pdfText(p, 4, 4) runs "pdftotext -f 4 -l 4 p -"; the final "-" makes pdftotext write the
    // text to standard output, which is read below.
    QStringList arguments{QStringLiteral("-f"), QString::number(first)};
    if (last > 0)
        arguments << QStringLiteral("-l") << QString::number(last);
    OutsideProgram process;
    process.start(QStringLiteral("pdftotext"), arguments << pdf << QStringLiteral("-"));
    // Waits at most 60 s; a timeout, a crash or a non-zero exit code give an empty string, so the
    // callers' text checks fail instead of crashing.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Gives null when the dialog has no control with that id or the control is not a button.
QAbstractButton *button(QDialog &dialog, int id)
{
    return qobject_cast<QAbstractButton *>(platform::findControl(&dialog, id));
}

class Help : public ::testing::Test
{
protected:
    Help()
    {
        t.app->SetDocumentTemplateFactory(CProjectDocTemplate::Factory(&AttachExportCommands));
        qputenv("VARNEX_TEST_SPLASH", "0");
        started = t.app->InitInstance();
        // The installation has no plug-ins: start-up reports each.
        t.prompt.texts.clear();
    }
    ~Help() override { t.app->ExitInstance(); }

    // The guide as a file URL without a fragment: help.pdf in the installation folder.
    QUrl guide() const { return QUrl::fromLocalFile(installation.path("help.pdf")); }

    Installation installation{Installation::AnsweringBranding, Installation::NoPlugIns};
    TestApp t{installation};
    bool started = false;
    // Its urls list holds, in order, the URLs the program opened during the test, and the tests
    // compare against it.
    OpenedUrls desktop;
};

TEST_F(Help, HelpCommandAndF1OpenTheGuideBesideTheProgram)
{
    ASSERT_TRUE(started);
    CMainFrame *frame = t.app->MainFrame();
    // The menu command and F1 each open the guide once, hence the two equal URLs expected below.
    frame->OnCommand(varnexexe::ID_APP_HELP);
    QShortcut *f1 = nullptr;
    // The F1 shortcut is searched among the main frame's children; if several match, the last one
    // found is used.
    for (QShortcut *shortcut : frame->findChildren<QShortcut *>())
        if (shortcut->key() == QKeySequence(Qt::Key_F1))
            f1 = shortcut;
    ASSERT_TRUE(f1);
    // Emitting activated runs the shortcut's handler directly, without sending a key event.
    emit f1->activated();
    EXPECT_EQ(desktop.urls, (QList<QUrl>{guide(), guide()}));
    EXPECT_TRUE(t.prompt.texts.isEmpty()) << t.prompt.texts.join(u'|').toStdString();
    EXPECT_TRUE(QFile(installation.path("help.pdf")).size() > 0);
}

TEST_F(Help, F1InTheTextExportOpensTheExportChapter)
{
    ASSERT_TRUE(started);
    ASSERT_TRUE(writeSampleProject(installation.path("Projekte/Weber.spr")));
    t.fileDialogs.answer = installation.path("Projekte/Weber.spr");
    t.app->MainFrame()->OnCommand(varnexexe::ID_FILE_OPEN);
    // Queued so that it runs once the text export's modal dialog is up; F1 goes to that dialog,
    // which is then rejected so the command returns without exporting.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(dialog, &f1);
        dialog->reject();
    });
    t.app->MainFrame()->OnCommand(varnexexe::ID_EXPORT_TEXT);

    ASSERT_EQ(desktop.urls.size(), 1);
    const QUrl opened = desktop.urls[0];
    EXPECT_EQ(opened.adjusted(QUrl::RemoveFragment), guide());
    ASSERT_TRUE(opened.fragment().startsWith(u"page=")) << opened.toString().toStdString();
    // mid(5) drops "page=", so "page=23" gives 23, and a fragment that is not a number gives 0.
    const int page = opened.fragment().mid(5).toInt();
    // Only that single page is extracted, so startsWith checks the heading at the top of that
    // page.
    const QString text = pdfText(installation.path("help.pdf"), page, page);
    EXPECT_TRUE(text.startsWith(u"7. Exporte")) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains(u"Text oder CSV"));
}

TEST_F(Help, NumberingDialogHelpOpensItemNumbering)
{
    ASSERT_TRUE(started);
    CProgramDialogs dialogs(*t.app);
    CProjectData project;
    bool numberingChanged = false;
    // Project data -> "Nummerierung..." -> "Hilfe"; then both close.
    QTimer::singleShot(0, [] {
        auto *data = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(data);
        QTimer::singleShot(0, [data] {
            auto *numbering = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_TRUE(numbering && numbering != data);
            button(*numbering, varnexexe::IDHELP)->click();
            // Clicking "Hilfe" must leave the numbering dialog open.
            EXPECT_TRUE(numbering->isVisible());
            // The numbering dialog is closed first, then the project data dialog, so the nested
            // modal loops end in order.
            numbering->reject();
            data->reject();
        });
        button(*data, varnexexe::IDC_NUMBERING)->click();
    });
    dialogs.RunProjectData(project, numberingChanged);
    EXPECT_EQ(desktop.urls, QList<QUrl>{QUrl::fromLocalFile(installation.path("ItemNumbering.pdf"))});
    EXPECT_TRUE(QFile(installation.path("ItemNumbering.pdf")).size() > 0);
}

TEST_F(Help, TheGuideSpeaksGermanAndShowsTheWindows)
{
    const QString text = pdfText(installation.path("help.pdf"));
    for (const char *words : {"Benutzerhandbuch", "Öffnen, Speichern, Schließen", "Preise und Rabattgruppen",
                              "Drucken und Formulare", "Import aus dem Raumplaner", "Titelsummen", "Konfigurator",
                              "Schrittwert", "Einkaufspreis", "andere Währung"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words;
    OutsideProgram images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), installation.path("help.pdf")});
    // pdfimages -list prints a table of the PDF's pictures; its output is read after it finishes,
    // within at most 60 s.
    ASSERT_TRUE(images.waitForFinished(60000));
    // A header of two lines, then one line per picture: the six windows.
    EXPECT_GE(QString::fromUtf8(images.readAllStandardOutput()).trimmed().split(u'\n').size(), 2 + 6);
}

TEST_F(Help, TheImportChapterShowsARoomListAndNamesTheInstallationsExample)
{
    const QString text = pdfText(installation.path("help.pdf"));
    for (const char *words : {"Aufbau der Raumliste", "Beispiel-Raumplaner.xml",
                              R"(<header company="ELEKTRO+" program="Raumplaner" version="1.0.16e"/>)",
                              R"(<room id="1" name="Wohnzimmer">)", R"(<item value="2" name="Schalter"/>)"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words;
    // The example file named in the chapter must be shipped in the installation's Progdata folder.
    EXPECT_TRUE(QFile::exists(installation.path("Progdata/Beispiel-Raumplaner.xml")));
}

}  // namespace

// Start-up in its order, the start dialog's answers, shut-down and the
// application's commands, on a copy of the default installation.
#include "installation.h"

#include "core/functionregistry.h"
#include "core/gui/mainframe.h"
#include "core/gui/resources/commandids.h"
#include "platform/gui/documentmanager.h"
#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"
#include "plugin-interface/brandingexports.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Reads back the recent-file list from the installation's config folder as "key=value" lines, in
// the order QSettings gives the keys, so a test can compare it with QStringList{"File1=" + path}.
QStringList recentFilesWritten(const Installation &installation)
{
    QSettings settings(installation.configFolder() + QStringLiteral("/Local AppWizard-Generated Applications/VarnexExe.conf"),
                       QSettings::IniFormat);
    // Only the keys of this group are read; other groups in the same file are ignored.
    settings.beginGroup(QStringLiteral("Recent File List"));
    QStringList files;
    for (const QString &key : settings.childKeys())
        files.append(key + u'=' + settings.value(key).toString());
    return files;
}

// Members are built in declaration order, so installation exists before t, which is constructed
// from it; each test gets a fresh pair.
class StartUp : public ::testing::Test
{
protected:
    // Sets VARNEX_TEST_SPLASH, whose number the test branding module's ShowSplash returns, before
    // start-up runs, because the start dialog is asked during InitInstance.
    void start(int splashAnswer)
    {
        qputenv("VARNEX_TEST_SPLASH", QByteArray::number(splashAnswer));
        // Keeps InitInstance's result; the quit answer makes it false while the others make it
        // true.
        started = t.app->InitInstance();
    }
    Installation installation;
    TestApp t{installation};
    bool started = false;
};

TEST_F(StartUp, AnswerNewProjectMakesAnUntitledProject)
{
    start(branding::SplashNewProject);
    ASSERT_TRUE(started);
    EXPECT_TRUE(t.app->MainFrame()->isVisible());
    // The whole log goes into the failure message, so a missing event shows what happened instead.
    EXPECT_GE(t.log.indexOf("document: new Project1"), 0) << t.log.events.join(u'\n').toStdString();
    ASSERT_EQ(t.app->Documents().Documents().size(), 1u);
    EXPECT_EQ(t.app->MainFrame()->MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(t.app->MainFrame()->windowTitle(), "Varnex - Project1");
    // Creating the first project asks nothing of the user.
    EXPECT_EQ(t.prompt.texts, QStringList());
    EXPECT_EQ(t.app->ExitInstance(), 0);
}

TEST_F(StartUp, AnswerOpenRunsTheOpenDialogInTheProjectsFolder)
{
    const QString before = QDir::currentPath();
    // The project file has to exist before the fake open dialog answers with it.
    const QString project = installation.path("Projekte/Haus.spr");
    writeFile(project, "x");
    t.fileDialogs.answer = project;
    start(branding::SplashOpenProject);
    ASSERT_TRUE(started);
    // Both sides are made canonical so that two spellings of the same folder still compare equal.
    EXPECT_EQ(QDir(t.fileDialogs.folderSeen).canonicalPath(), QDir(installation.path("Projekte")).canonicalPath());
    // The open dialog may change the working folder, but start-up must put it back afterwards.
    EXPECT_EQ(QDir::currentPath(), before);
    EXPECT_GE(t.log.indexOf("document: open " + project), 0);
    // The dialog's title and its two filters are taken from the log, joined by " | ".
    EXPECT_EQ(t.log.events[t.log.indexOf("open dialog: ")],
              "open dialog: Öffnen | Project file (*.spr);;Alle Dateien (*.*)");
    EXPECT_EQ(t.app->Documents().RecentFiles().Entries(), QStringList{project});
    t.app->ExitInstance();
    // The recent list reaches the settings file only at ExitInstance, as File1.
    EXPECT_EQ(recentFilesWritten(installation), QStringList{"File1=" + project});
}

TEST_F(StartUp, CancelledOpenRestoresTheFolderToo)
{
    const QString before = QDir::currentPath();
    start(branding::SplashOpenProject);
    ASSERT_TRUE(started);
    // With no fileDialogs.answer, the open dialog returns nothing, so no document opens, yet the
    // folder is still restored.
    EXPECT_GE(t.log.indexOf("open dialog: "), 0);
    EXPECT_EQ(QDir::currentPath(), before);
    EXPECT_TRUE(t.app->Documents().Documents().empty());
}

TEST_F(StartUp, AnswerQuitEndsAfterTheWindowWasShownAndShutsDown)
{
    {
        // The scope destroys the QSettings object so the entry is written before start-up reads
        // the list.
        QSettings recent("Local AppWizard-Generated Applications", "VarnexExe");
        recent.setValue("Recent File List/File1", "/p/Haus.spr");
    }
    start(branding::SplashQuit);
    EXPECT_FALSE(started);
    // The recent list was read even though the quit answer makes InitInstance return false.
    EXPECT_EQ(t.app->Documents().RecentFiles().Entries(), QStringList{"/p/Haus.spr"});
    EXPECT_EQ(t.app->ExitInstance(), 0);
    // Shut-down removes the main frame and unloads every plug-in, even after a start that ended
    // with quit.
    EXPECT_EQ(t.app->MainFrame(), nullptr);
    EXPECT_TRUE(t.app->PlugIns().GetPlugIns().empty());
    // The entry read at start-up is written back at shut-down.
    EXPECT_EQ(recentFilesWritten(installation), QStringList{"File1=/p/Haus.spr"});
}

TEST(StartUpWith, AnyOtherAnswerLeavesTheEmptyMainWindow)
{
    // 13 is none of the three answers the start dialog knows, and 0 is what closing it any other
    // way gives; both leave an empty main window with no document event.
    for (int answer : {13, 0}) {
        // Each answer gets its own installation and application, so one run leaves nothing behind
        // for the next.
        Installation fresh;
        TestApp app(fresh);
        qputenv("VARNEX_TEST_SPLASH", QByteArray::number(answer));
        ASSERT_TRUE(app.app->InitInstance()) << answer;
        EXPECT_TRUE(app.app->MainFrame()->isVisible());
        EXPECT_TRUE(app.app->Documents().Documents().empty());
        EXPECT_EQ(app.log.indexOf("document:"), -1);
    }
}

TEST(StartUpWith, StepsRunInTheirOrder)
{
    // A missing plug-in, new discount groups and no VAT, in this order.
    Installation installation(Installation::AnsweringBranding, Installation::PlugInsWithGroups);
    // Removing one plug-in makes the first prompt a load error that names its full path.
    QFile::remove(installation.path("PlugIns/Textzeile.so"));
    // A Tax of 0 adds the VAT prompt and a second price dialog after the first one.
    installation.setSetting("Discounts.ini", "Tax", "0");
    TestApp t(installation);
    qputenv("VARNEX_TEST_SPLASH", "13");
    ASSERT_TRUE(t.app->InitInstance());
    // The whole log is compared, so any extra, missing or reordered event fails the test: load
    // error, new discount groups, price dialog, VAT prompt, price dialog again.
    EXPECT_EQ(t.log.events,
              (QStringList{"prompt: Fehler: PlugIn '" + installation.path("PlugIns/Textzeile.so") +
                               "' konnte nicht geladen werden!",
                           "prompt: In den geladenen Modulen wurden neue Rabattgruppen gefunden. Bitte im "
                           "nachfolgenden Dialog die Kalkulationsfaktoren einstellen!",
                           "dialog: price", "prompt: Please enter the VAT", "dialog: price"}));
    // The plug-ins that remain still load, three here, and shut-down unloads them all.
    EXPECT_EQ(t.app->PlugIns().GetPlugIns().size(), 3u);
    EXPECT_TRUE(t.app->MainFrame()->isVisible());
    t.app->ExitInstance();
    EXPECT_TRUE(t.app->PlugIns().GetPlugIns().empty());
}

TEST(StartUpWith, EveryPlugInMissingStartsAll)
{
    Installation installation(Installation::AnsweringBranding, Installation::NoPlugIns);
    TestApp t(installation);
    qputenv("VARNEX_TEST_SPLASH", "13");
    ASSERT_TRUE(t.app->InitInstance());
    QStringList expected;
    // Each of the four plug-in files gets its own prompt, in this order, and start-up still shows
    // the main window.
    for (const char *file : {"Varnex.so", "Titelsumme.so", "Textzeile.so", "Handposten.so"})
        expected.append("Fehler: PlugIn '" + installation.path("PlugIns/") + file + "' konnte nicht geladen werden!");
    EXPECT_EQ(t.prompt.texts, expected);
    EXPECT_TRUE(t.app->MainFrame()->isVisible());
}

TEST(StartUpWith, AnyOtherVatShowsNothing)
{
    // Only a Tax of exactly 0 asks for the VAT; a normal rate, a negative one and a small fraction
    // all start silently.
    for (const char *vat : {"19", "-7", "0.001"}) {
        Installation fresh;
        fresh.setSetting("Discounts.ini", "Tax", vat);
        TestApp app(fresh);
        qputenv("VARNEX_TEST_SPLASH", "13");
        ASSERT_TRUE(app.app->InitInstance());
        EXPECT_EQ(app.log.indexOf("prompt:"), -1) << vat;
        EXPECT_EQ(app.log.indexOf("dialog:"), -1) << vat;
    }
}

TEST(StartUpWith, MissingBrandingModuleEndsWith4025AndItsPath)
{
    Installation bare(Installation::NoBranding);
    TestApp app(bare);
    EXPECT_FALSE(app.app->InitInstance());
    // The message names the full path of the missing module and says the program ends; no main
    // frame and no plug-ins are made, and ExitInstance then reports an error.
    EXPECT_EQ(app.prompt.texts, QStringList{"Fehler: Die Datei '" + bare.path("VarnexExe.so") +
                                            "' konnte nicht geladen werden!\nProgramm wird beendet."});
    EXPECT_EQ(app.app->MainFrame(), nullptr);
    EXPECT_TRUE(app.app->PlugIns().GetPlugIns().empty());
    EXPECT_NE(app.app->ExitInstance(), 0);
}

TEST_F(StartUp, BrandingModuleGivesNamesTitleAndIcon)
{
    // 13 starts without a project, so only the branding's names and pictures are looked at.
    start(13);
    const BrandingStrings &names = t.app->Context().GetBranding();
    EXPECT_EQ(names.ProjectsFolder, "Projekte");
    EXPECT_EQ(names.PlugInFolder, "PlugIns");
    EXPECT_EQ(names.PriceSettingsFile, "Discounts.ini");
    EXPECT_EQ(names.FreePositionPlugInFile, "Handposten.so");
    EXPECT_EQ(names.DesignerFile, "Formwerk");
    EXPECT_EQ(t.app->GetTitle(), "Varnex");
    // The VAT picture is 32 by 16 pixels.
    EXPECT_EQ(t.app->Pictures().VatPicture.size(), QSize(32, 16));
    EXPECT_FALSE(t.app->Pictures().NoPricePicture.isNull());
    // The about box hears the language sign ("de") like the start dialog.
    EXPECT_EQ(t.app->Pictures().ShowInfo(), 2);
}

TEST(StartUpWith, ModuleWithoutExportsAnswersZero)
{
    // The module built without exports: both dialogs answer 0, while the names still come from the
    // resources (Projekte).
    Installation silent(Installation::SilentBranding);
    TestApp app(silent);
    ASSERT_TRUE(app.app->InitInstance());
    EXPECT_EQ(app.app->Pictures().ShowSplash(), 0);
    EXPECT_EQ(app.app->Pictures().ShowInfo(), 0);
    EXPECT_EQ(app.app->Context().GetBranding().ProjectsFolder, "Projekte");
}

TEST(StartUpWith, RealStartDialogStartsANewProject)
{
    Installation real(Installation::DefaultBranding);
    TestApp app(real);
    // The zero timer fires only once the modal start dialog's exec runs its event loop, and it
    // clicks the button by its text.
    QTimer::singleShot(0, [] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
            if (b->text() == "Neues Projekt")
                b->click();
    });
    ASSERT_TRUE(app.app->InitInstance());
    EXPECT_GE(app.log.indexOf("document: new Project1"), 0);
}

TEST_F(StartUp, UntitledNumbersCountOnlyMadeProjects)
{
    start(13);
    // The start made no project, so the second OnFileNew creates Project2 and two windows are
    // open.
    t.app->OnFileNew();
    t.app->OnFileNew();
    EXPECT_GE(t.log.indexOf("document: new Project2"), 0);
    EXPECT_EQ(t.app->MainFrame()->MdiArea()->subWindowList().size(), 2);
}

TEST_F(StartUp, SettingsCommandsReachTheirDialogs)
{
    start(branding::SplashNewProject);
    // Answering OK to the price dialog is what makes the projects' lists refill.
    t.dialogs.priceAnswer = AppDialogs::Ok;
    auto *view = dynamic_cast<FakeView *>(t.app->Documents().ActiveView());
    ASSERT_TRUE(view);
    // Keeps the view's refresh count from before the commands, to show one more refresh after
    // them.
    const int updates = view->updates;
    for (int command : {varnexexe::ID_SETTINGS_PRICES, varnexexe::ID_SETTINGS_ADDRESSES,
                        varnexexe::ID_SETTINGS_DEFAULTS, varnexexe::ID_SETTINGS_FORMS})
        EXPECT_TRUE(t.app->MainFrame()->OnCommand(command)) << command;
    // Only the last four events are compared; the price dialog also logs that the main window was
    // shown.
    EXPECT_EQ(t.log.events.mid(t.log.events.size() - 4),
              (QStringList{"dialog: price, main window shown", "dialog: address", "dialog: defaults", "dialog: forms"}));
    // The price settings' OK refills every project's list.
    EXPECT_EQ(view->updates, updates + 1);
}

TEST_F(StartUp, HostFunctionsActOnTheCurrentProjectWindow)
{
    start(13);
    // Host function 7, the index of the last position: -2 without a project.
    const auto lastIndex = [] { return CFunctionRegistry::Instance().CallFunction(0, 0, 7, 0, 0, 0, 0); };
    // With no project open, host function 7 answers -2; with an empty project it answers -1.
    EXPECT_EQ(lastIndex(), -2);
    t.app->OnFileNew();
    auto *project = dynamic_cast<CProjectDocument *>(t.app->Documents().ActiveDocument());
    ASSERT_TRUE(project);
    // The host context follows the window that OnFileNew made active.
    EXPECT_EQ(t.app->GetHostContext().GetActiveDocument(), project);
    EXPECT_EQ(lastIndex(), -1);
    QList<std::uint32_t> marked;
    EXPECT_FALSE(t.app->GetHostContext().GetMarkedPositions(marked));  // the fake view is no project view
    t.app->ExitInstance();
    EXPECT_EQ(lastIndex(), -1);  // the registry is empty after shut-down
}

TEST_F(StartUp, HelpWithoutHelpFileSaysWhereItWasLookedFor)
{
    // The help file is removed before start-up, so OnHelp cannot find it and names the path it
    // tried.
    QFile::remove(installation.path("help.pdf"));
    start(13);
    t.app->OnHelp();
    EXPECT_EQ(t.prompt.texts, QStringList{"Die Hilfedatei '" + installation.path("help.pdf") +
                                          "' kann nicht geoeffnet werden."});
}

}  // namespace

// The main frame: menus and their translation, tool bar, status bar, prompts
// and tool tips, window sizes; and a picture of it.
#include "installation.h"

#include "core/gui/mainframe.h"
#include "core/gui/resources/commandids.h"
#include "core/resources/stringids.h"
#include "platform/gui/colortoolbar.h"
#include "platform/gui/templatemenu.h"
#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Takes the action texts of a menu or menu bar and skips separators, so comparisons list only
// named entries.
QStringList itemTexts(const QWidget *menu)
{
    QStringList texts;
    for (const QAction *a : menu->actions())
        if (!a->isSeparator())
            texts.append(a->text());
    return texts;
}

// Returns the popup menu of the top-level entry at position in the bar.
const QMenu *popup(const QMenuBar *bar, int position)
{
    return bar->actions().value(position)->menu();
}

// Starts the application once per test. It constructs TestApp on the installation, sets
// VARNEX_TEST_SPLASH before InitInstance, and keeps InitInstance's result in ok for the test to
// assert.
struct Started
{
    explicit Started(const Installation &installation)
        : t(installation)
    {
        qputenv("VARNEX_TEST_SPLASH", "13");
        ok = t.app->InitInstance();
    }
    // Valid only after a successful start, because MainFrame() is dereferenced without a check.
    CMainFrame &frame() { return *t.app->MainFrame(); }
    TestApp t;
    bool ok = false;
};

TEST(MainFrame, MenusAreUntouchedWithoutTranslations)
{
    Installation installation;
    Started s(installation);
    ASSERT_TRUE(s.ok);
    // With no translation file in the default installation, the German resource texts come through
    // unchanged.
    EXPECT_EQ(itemTexts(s.frame().FrameMenu()), (QStringList{"&Projekt", "&Ansicht", "Einstellungen", "&?"}));
    EXPECT_EQ(itemTexts(popup(s.frame().FrameMenu(), 0)),
              (QStringList{"&Neu\tStrg+N", "Oe&ffnen...\tStrg+O", "Drucker&einrichtung...", "Letzte Datei", "&Beenden"}));
    EXPECT_EQ(itemTexts(s.frame().DocumentMenu()),
              (QStringList{"&Projekt", "&Bearbeiten", "&Ansicht", "&Fenster", "Einstellungen", "&?"}));
    // The visible bar shows menu IDR_MAINFRAME while no project is open.
    EXPECT_EQ(s.frame().menuBar()->actions(), s.frame().FrameMenu()->actions());
}

TEST(MainFrame, MenusComeOutTranslated)
{
    Installation installation;
    // Switches the language to en. The translation table covers only a few keys, so every other
    // text stays German, as the check of the Open item shows.
    installation.write("Resource/settings.csv", "%language_sign;en\n%apptitle;Varnex\n");
    installation.write("Resource/translation.csv",
                       "$key1;$key2;$text_en\n"
                       "Menu;&Projekt;&Project\n"
                       "Menu;&Neu\\tStrg+N;&New\\tCtrl+N\n"
                       "Menu;Exportieren;Export\n"
                       "Menu;GAEB...;GAEB file...\n"
                       "String;Bereit;Ready\n"
                       "String;Projektdaten anzeigen\\nProjektdaten;Show project data\\nProject data\n");
    // The settings files of language "en" are those of "de".
    QDir(installation.folder()).rename("Progdata/de", "Progdata/en");
    // The en bitmap folder is filled with copies of the de bitmaps, so the language switch still
    // finds its pictures.
    QDir(installation.folder()).mkpath("Resource/Bitmaps_en");
    for (const QString &f : QDir(installation.path("Resource/Bitmaps_de")).entryList(QDir::Files))
        QFile::copy(installation.path("Resource/Bitmaps_de/" + f), installation.path("Resource/Bitmaps_en/" + f));
    Started s(installation);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(itemTexts(s.frame().FrameMenu()).first(), "&Project");
    EXPECT_EQ(itemTexts(popup(s.frame().FrameMenu(), 0)).first(), "&New\tCtrl+N");
    // Open has no row in the translation table, so it keeps its German text.
    EXPECT_EQ(itemTexts(popup(s.frame().FrameMenu(), 0))[1], "Oe&ffnen...\tStrg+O");
    // The document menu and its sub-menus too.
    EXPECT_EQ(itemTexts(s.frame().DocumentMenu()).first(), "&Project");
    // The GAEB export sits in a sub-menu, so it is found by command id rather than by position.
    const QAction *gaeb = platform::findCommand(s.frame().DocumentMenu(), varnexexe::ID_EXPORT_GAEB);
    ASSERT_TRUE(gaeb);
    EXPECT_EQ(gaeb->text(), "GAEB file...");
    // The export sub-menu is reached as the parent of another export command's action; its title
    // comes from the Exportieren row.
    const auto *exportMenu =
        qobject_cast<QMenu *>(platform::findCommand(s.frame().DocumentMenu(), varnexexe::ID_EXPORT_TEXT)->parent());
    ASSERT_TRUE(exportMenu);
    EXPECT_EQ(exportMenu->title(), "Export");
    // Prompts and tool tips of the commands, and the idle text.
    EXPECT_EQ(s.frame().GetMessageString(varnexexe::ID_PROJECT_DATA), "Show project data");
    EXPECT_EQ(s.frame().GetToolTipText(varnexexe::ID_PROJECT_DATA), "Project data");
    EXPECT_EQ(s.frame().MessagePane()->text(), "Ready");
}

TEST(MainFrame, LanguageBundleGivesTextsAndColours)
{
    Installation installation;
    // A language bundle beside the program file supplies texts and colours, so the idle text
    // becomes "Fertig" instead of the default "Bereit".
    ASSERT_TRUE(QFile::copy(binaryPath("apps/varnexexe/tests/VarnexExe.lng"), installation.path("VarnexExe.lng")));
    Started s(installation);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.frame().MessagePane()->text(), "Fertig");
    EXPECT_EQ(s.t.app->GetString(varnexexe::IDS_ERROR), "Fehler");  // the built-in table serves what the bundle lacks
    // The status bar background comes from the bundle's colour scheme.
    EXPECT_EQ(s.frame().statusBar()->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_TRUE(s.t.app->ColorScheme().HasDialogBk);
}

TEST(MainFrame, PromptAndToolTipSplitAtTheLineFeed)
{
    Installation installation;
    Started s(installation);
    ASSERT_TRUE(s.ok);
    // The default string for this command holds the prompt before its line feed and the tool tip
    // after it.
    EXPECT_EQ(s.frame().GetMessageString(varnexexe::ID_PROJECT_DATA), "Projektdaten anzeigen");
    EXPECT_EQ(s.frame().GetToolTipText(varnexexe::ID_PROJECT_DATA), "Projektdaten");
    // Without a line feed the whole text serves both.
    EXPECT_EQ(s.frame().GetMessageString(varnexexe::ID_FILE_MRU_FILE1), "Oeffnet dieses Projekt");
    EXPECT_EQ(s.frame().GetToolTipText(varnexexe::ID_FILE_MRU_FILE1), "Oeffnet dieses Projekt");
    EXPECT_EQ(s.frame().MessagePane()->text(), "Bereit");
}

TEST(MainFrame, ToolTipsAreCutAt79Characters)
{
    Installation installation;
    // 100 characters make the cut visible: the tool tip keeps only the first 79, while the prompt
    // part "P" is unaffected.
    const QString longTip(100, u'T');
    installation.write("Resource/translation.csv",
                       "$key1;$key2;$text_de\nString;Projektdaten anzeigen\\nProjektdaten;P\\n" + longTip + "\n");
    Started s(installation);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.frame().GetToolTipText(varnexexe::ID_PROJECT_DATA), longTip.left(79));
}

TEST(MainFrame, ToolBarHasItsButtonsAndPictures)
{
    Installation installation;
    Started s(installation);
    ASSERT_TRUE(s.ok);
    // Separators map to 0, so the button order and the group breaks are compared in one list.
    QList<int> ids;
    for (const QAction *a : s.frame().ToolBar()->actions())
        ids.append(a->isSeparator() ? 0 : platform::commandId(a));
    EXPECT_EQ(ids, (QList<int>{varnexexe::ID_FILE_NEW,
                               varnexexe::ID_FILE_OPEN,
                               varnexexe::ID_FILE_SAVE,
                               0,
                               varnexexe::ID_INSERT_TITLE,
                               varnexexe::ID_INSERT_COMBINATION,
                               varnexexe::ID_INSERT_TITLE_SUM,
                               0,
                               varnexexe::ID_CONFIRM_CHANGES,
                               0,
                               varnexexe::ID_EDIT_CUT,
                               varnexexe::ID_EDIT_COPY,
                               varnexexe::ID_EDIT_PASTE,
                               0,
                               varnexexe::ID_FILE_PRINT_PREVIEW,
                               varnexexe::ID_FILE_PRINT,
                               0,
                               varnexexe::ID_PROJECT_DATA,
                               varnexexe::ID_SINGLE_PARTS_LIST,
                               0,
                               varnexexe::ID_APP_ABOUT}));
    // One picture per button: 15 commands plus 6 separators make up the 21 actions.
    EXPECT_EQ(s.frame().ToolBar()->NormalImages().size(), 15u);
    // Commands no one handles are disabled; those of the application are not.
    EXPECT_TRUE(platform::findCommand(s.frame().ToolBar(), varnexexe::ID_FILE_NEW)->isEnabled());
    EXPECT_TRUE(platform::findCommand(s.frame().ToolBar(), varnexexe::ID_APP_ABOUT)->isEnabled());
    // Save has no handler while no project is open, so its button is disabled.
    EXPECT_FALSE(platform::findCommand(s.frame().ToolBar(), varnexexe::ID_FILE_SAVE)->isEnabled());
    EXPECT_EQ(platform::findCommand(s.frame().ToolBar(), varnexexe::ID_PROJECT_DATA)->toolTip(), "Projektdaten");
}

TEST(MainFrame, WithoutToolbarPictureTheButtonsStayEmpty)
{
    Installation installation;
    // Without the toolbar bitmap the image list is empty, yet all 21 actions are still created.
    QFile::remove(installation.path("Resource/Bitmaps_de/toolbar.bmp"));
    Started s(installation);
    ASSERT_TRUE(s.ok);
    EXPECT_TRUE(s.frame().ToolBar()->NormalImages().empty());
    EXPECT_EQ(s.frame().ToolBar()->actions().size(), 21);
}

TEST(MainFrame, WindowSizes)
{
    // Value 0 means maximised. The table expects an empty size for 0, 1 and 7, and 640x480 up to
    // 1600x1200 for 2 to 6, so value 3 gives 800x600.
    EXPECT_TRUE(CMainFrame::IsMaximizedSize(0));
    EXPECT_FALSE(CMainFrame::IsMaximizedSize(3));
    const QList<QSize> sizes{{}, {}, {640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}, {}};
    for (int value = 0; value < sizes.size(); ++value)
        EXPECT_EQ(CMainFrame::NormalSize(value), sizes[value]) << value;

    Installation installation;
    // The start size comes from Base.ini in Progdata/de; 3 should give a normal, not maximised,
    // 800x600 window.
    installation.setSetting("Base.ini", "WindowSize", "3");
    Started s(installation);
    ASSERT_TRUE(s.ok);
    EXPECT_FALSE(s.frame().isMaximized());
    EXPECT_EQ(s.frame().size(), QSize(800, 600));
}

TEST(MainFrame, MaximisedForWindowSizeZero)
{
    Installation installation;
    // 0 asks for a maximised window, so the state flag is checked instead of a size.
    installation.setSetting("Base.ini", "WindowSize", "0");
    Started s(installation);
    ASSERT_TRUE(s.ok);
    EXPECT_TRUE(s.frame().windowState() & Qt::WindowMaximized);
}

TEST(MainFrame, DocumentMenuWhileAProjectIsActive)
{
    Installation installation;
    Started s(installation);
    ASSERT_TRUE(s.ok);
    // Opening a new project swaps the visible bar to the document menu.
    s.t.app->OnFileNew();
    EXPECT_EQ(s.frame().menuBar()->actions(), s.frame().DocumentMenu()->actions());
    // "Neues Fenster": a second frame on the same project.
    EXPECT_TRUE(s.frame().OnCommand(varnexexe::ID_WINDOW_NEW));
    QStringList titles;
    for (const QMdiSubWindow *w : s.frame().MdiArea()->subWindowList())
        titles.append(w->windowTitle());
    // Both frames show the document title with a frame number, yet only one document exists.
    EXPECT_EQ(titles, (QStringList{"Project1:1", "Project1:2"}));
    EXPECT_EQ(s.t.app->Documents().Documents().size(), 1u);
    // Closing the sub-windows only schedules their deletion. The deferred deletes must be
    // delivered before the document list empties and the frame menu returns.
    s.frame().MdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(s.t.app->Documents().Documents().empty());
    EXPECT_EQ(s.frame().menuBar()->actions(), s.frame().FrameMenu()->actions());
}

TEST(MainFrame, Picture)
{
    Installation installation;
    // Value 4 gives 1024x768, the size the screenshot check expects.
    installation.setSetting("Base.ini", "WindowSize", "4");
    Started s(installation);
    ASSERT_TRUE(s.ok);
    s.t.app->OnFileNew();
    // The status message is cleared so the picture shows no transient text.
    s.frame().statusBar()->clearMessage();
    const QImage shot = s.frame().grab().toImage();
    EXPECT_EQ(shot.size(), QSize(1024, 768));
    EXPECT_TRUE(shot.save("/tmp/varnex-mainframe.png"));
    // The open "Projekt" menu beside it.
    QMenu *menu = s.frame().DocumentMenu()->actions().first()->menu();
    // Recent-file entries are filled in before the menu pops up, so the picture includes them.
    s.t.app->MainFrame()->UpdateRecentFileMenus();
    menu->popup(s.frame().mapToGlobal(QPoint(0, 20)));
    EXPECT_TRUE(menu->grab().toImage().save("/tmp/varnex-mainframe-menu.png"));
    // The popup is hidden again so it does not stay open past the test.
    menu->hide();
}

}  // namespace

// The project window in the assembled program on a copy of the default
// installation: opening a saved project shows its positions, new projects
// and their names, saving in the projects folder, the save question, the
// recent-file list, the price picture buttons, the project data through the
// document, marks and scrolling, and the form's anchors; the commands of the
// add menu, the buttons, the list and the clipboard with the test plug-ins.
#include "core/gui/resources/commandids.h"
#include "installation.h"
#include "apps/varnexexe/testing/sampleproject.h"
#include "window/gui/resources/dialogids.h"

#include "../exportcommands.h"
#include "../programdialogs.h"
#include "core/gui/varnexexedoc.h"
#include "core/projectfile.h"
#include "platform/gui/bitmapmenu.h"
#include "core/functionregistry.h"
#include "platform/gui/testing/modaldialogs.h"
#include "simple-plugins/handposten/resources/handpostenids.h"
#include "simple-plugins/textzeile/resources/textzeileids.h"
#include "simple-plugins/titelsumme/resources/dialogids.h"
#include "platform/gui/colorindicator.h"
#include "platform/gui/colorlistctrl.h"
#include "platform/gui/colortoolbar.h"
#include "platform/gui/templatedialog.h"
#include "platform/gui/mdiwindows.h"
#include "platform/gui/templatemenu.h"
#include "platform/gui/testing/layoutaudit.h"
#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"
#include "plugin-interface/testing/streambytes.h"
#include "print/testing/printfixture.h"
#include "window/gui/childframe.h"
#include "window/gui/projectviewcommands.h"
#include "window/gui/projectdoctemplate.h"
#include "window/gui/varnexexeview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// The add menu as "<command id> <text>", a separator as `separator`.
QStringList addMenuItems(const QString &separator)
{
    // Each entry is the command id, a space and the UTF-8 text, the same shape both add-menu tests
    // build from the menu, so one list serves both.
    const auto item = [](int id, const char *text) { return QString::number(id) + u' ' + QString::fromUtf8(text); };
    // Eight entries: six commands in three groups with two separators between them. The
    // bitmap-menu test passes "0 " because a separator record there has command 0 and no text; the
    // QMenu test passes "-".
    return {item(varnexexe::ID_ADD_COMBINATION, "Kombination + Komplettgeraet"),
            item(varnexexe::ID_ADD_CATALOG_PART, "Katalog-Einzelteil"),
            separator,
            item(varnexexe::ID_ADD_TITLE, "Titel"),
            item(varnexexe::ID_ADD_TITLE_SUM, "Titelsumme"),
            separator,
            item(varnexexe::ID_ADD_FREE_POSITION, "Freie Position"),
            item(varnexexe::ID_ADD_TEXTZEILE, "Textzeile")};
}

// Each test gets a fresh copy of the installation, with answering branding and no plug-ins, and
// starts the program on it once. t wires the program to scripted prompts, file dialogs,
// application dialogs and an event log, which the tests set up beforehand and read afterwards.
class ProjectWindow : public ::testing::Test
{
protected:
    // `prepare` changes the installation before the program starts.
    // `setup` attaches further commands to each project, as the program does.
    explicit ProjectWindow(const std::function<void(Installation &)> &prepare = {},
                           const CProjectDocTemplate::DocumentSetup &setup = {})
    {
        // Runs before InitInstance, so files that prepare writes are already there when the
        // program starts.
        if (prepare)
            prepare(installation);
        // Set before InitInstance, so every project the program creates from then on is built with
        // setup.
        t.app->SetDocumentTemplateFactory(CProjectDocTemplate::Factory(setup));
        qputenv("VARNEX_TEST_SPLASH", "0");
        // Stored rather than asserted, so the constructor always finishes; tests that depend on
        // the start check started themselves.
        started = t.app->InitInstance();
        // The installation has no plug-ins yet: start-up reports each.
        t.prompt.texts.clear();
        // Each test gets its own freshly written sample project, so a test that saves over it
        // leaves the others untouched.
        writeSampleProject(samplePath);
    }
    // The destructor body runs before the members are destroyed, so the program exits while
    // installation and t still exist.
    ~ProjectWindow() override { t.app->ExitInstance(); }

    CMainFrame *frame() const { return t.app->MainFrame(); }
    QMdiArea *area() const { return frame()->MdiArea(); }
    // Runs the pending deferred deletes, so a sub-window that was closed is really gone before a
    // test counts area()->subWindowList().
    static void deleteLater() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // "Projekt oeffnen" with the file dialog answering `path`.
    CVarnexExeDoc *openProject(const QString &path)
    {
        // The fake file dialog returns path to the open command. The result is whatever document
        // is then active, and null if none is active.
        t.fileDialogs.answer = path;
        frame()->OnCommand(varnexexe::ID_FILE_OPEN);
        return activeDocument();
    }
    CVarnexExeDoc *activeDocument() const
    {
        // Null when no document is active, or when the active one is not a CVarnexExeDoc.
        return dynamic_cast<CVarnexExeDoc *>(t.app->Documents().ActiveDocument());
    }
    static CVarnexExeView *viewOf(const CVarnexExeDoc *document)
    {
        // The first view of the document; null for a null document, for a document without views,
        // or when that view is of another class.
        return document && !document->GetViews().isEmpty() ? dynamic_cast<CVarnexExeView *>(document->GetViews().front())
                                                           : nullptr;
    }
    template <typename T = QWidget>
    static T *control(const CVarnexExeView *view, int id)
    {
        // Looks the control up by its dialog id; qobject_cast gives null when the control is not
        // of type T.
        return qobject_cast<T *>(platform::findControl(view, id));
    }
    // Every row: "position|Pos|Anzahl|Beschreibung|Programm|Farbe|Einzelpreis|Gesamtpreis", bold rows with "*".
    static QStringList listRows(const CVarnexExeView *view)
    {
        // Gives one string per list row, so a test compares the whole list at once, including
        // blank rows and bold rows.
        QStringList rows;
        const CColorListCtrl *list = view->PositionList();
        for (int r = 0; r < list->GetItemCount(); ++r) {
            // RowPosition gives the position index shown in a row; the sample expectations show -1
            // for the blank row between titles.
            QStringList fields{QString::number(view->RowPosition(r))};
            // Logical column 1 holds the number and column 0 the amount; the header shows them the
            // other way round, so they are read in that order to match the visible columns.
            for (int c : {1, 0, 2, 3, 4, 5, 6})
                fields << list->GetItemText(r, c);
            // Boldness is read from the description column. Title rows and sum rows end in "*",
            // for example a title row is "0|1||...||||*".
            rows << fields.join(u'|') + (list->topLevelItem(r)->font(2).bold() ? "*" : "");
        }
        return rows;
    }
    static bool showsPicture(const CVarnexExeView *view, int id, const QImage &picture)
    {
        const auto *button = control<QAbstractButton>(view, id);
        // A null picture never matches, so a missing resource fails the check.
        return button && !picture.isNull() &&
               button->icon().pixmap(picture.size()).toImage().convertToFormat(QImage::Format_RGB32) ==
                   picture.convertToFormat(QImage::Format_RGB32);
    }
    static void screenshot(QWidget *window, const QString &name)
    {
        // Screenshots are written only when VARNEX_SCREENSHOT_DIR is set; without it this helper
        // does nothing and checks nothing.
        const QString folder = qEnvironmentVariable("VARNEX_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            EXPECT_TRUE(window->grab().save(folder + u'/' + name + QStringLiteral(".png")));
        }
    }

    // Members are initialised in declaration order, so installation exists before t is built on it
    // and before samplePath is taken from it.
    Installation installation{Installation::AnsweringBranding, Installation::NoPlugIns};
    TestApp t{installation};
    bool started = false;
    QString samplePath = installation.path("Projekte/Weber.spr");
};

TEST_F(ProjectWindow, OpeningASavedProjectShowsItsPositions)
{
    ASSERT_TRUE(started);
    CVarnexExeDoc *document = openProject(samplePath);
    ASSERT_TRUE(document);
    // Opening the sample must raise no message at all; the constructor already cleared the
    // start-up reports.
    EXPECT_EQ(t.prompt.texts, QStringList());
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(document->GetTitle(), "Weber.spr");
    EXPECT_EQ(frame()->windowTitle(), "Varnex - Weber.spr");
    // After opening, the project counts as unchanged, and the document name appears in both the
    // document title and the frame title.
    EXPECT_EQ(document->PriceMode, 1u);  // "StandardPriceMode" of the installation: list prices
    // Only the opened file is in the recent list, because every test starts from a fresh
    // installation.
    EXPECT_EQ(t.app->Documents().RecentFiles().Entries(), QStringList{samplePath});
    ASSERT_EQ(area()->subWindowList().size(), 1);
    // The first project window opens maximised.
    EXPECT_TRUE(area()->subWindowList().front()->isMaximized());

    CVarnexExeView *view = viewOf(document);
    ASSERT_TRUE(view);
    const QHeaderView *header = view->PositionList()->header();
    QStringList headings;
    // Walks the header in visual order and maps each place to its logical index, so the headings
    // are read as they are shown on screen.
    for (int visual = 0; visual < header->count(); ++visual)
        headings << view->PositionList()->headerItem()->text(header->logicalIndex(visual));
    EXPECT_EQ(headings, (QStringList{"Pos", "Anzahl", "Beschreibung", "Programm", "Farbe", "Einzelpreis",
                                     "Gesamtpreis"}));
    // A position spread over several rows repeats its index, for example position 1 on three rows;
    // only its first row carries the number, the amount and the prices. Line totals: 4 × 18.45 =
    // 73.80, and the first title sums to 73.80 + 80.10 + 129.80 + 106.80 = 390.50.
    EXPECT_EQ(listRows(view), (QStringList{
        "0|1||Erdgeschoss||||*",
        "1|1.1|4|Rahmen 2-fach waagerecht, 1012|Linea|reinweiß|18.45|73.80",
        "1|||Steckdose SCHUKO, 2010|Linea|reinweiß||",
        "1|||Steckdose SCHUKO mit Klappdeckel, 2015|Linea|reinweiß||",
        "2|1.2|6|Aus-/Wechselschalter, 1011, 1101, 1201|Linea|reinweiß|13.35|80.10",
        "3|1.3|2|Bewegungsmelder 180°, 3050|Quadra|anthrazit|64.90|129.80",
        "4|1.4|120|Kabel NYM-J 3x1,5 mm²|||0.89|106.80",
        "5|||Leitungen unter Putz, Schlitze bauseits||||",
        "6|||Summe Erdgeschoss||||390.50*",
        "-1|||||||",
        "7|2||Obergeschoss||||*",
        "8|2.1|3|Wechselschalter, 1011, 1101, 1201|Linea|reinweiß|10.95|32.85",
        "9|2.2|2|Antennendose, 4020, 1011|Quadra|schwarz|15.70|31.40",
        "10|2.3|6.5|Montage Elektriker|||52.00|338.00",
        "11|||Summe Obergeschoss||||402.25*",
    }));
    // The total is the sum of the two title sums: 390.50 + 402.25 = 792.75.
    EXPECT_EQ(control<QLineEdit>(view, varnexexe::IDC_TOTAL)->text(), "792.75");
    EXPECT_EQ(control<QLabel>(view, varnexexe::IDC_TOTAL_CURRENCY)->text(), "EUR");
    // One position is incomplete: the overall lamp is yellow.
    EXPECT_EQ(control<CColorIndicator>(view, varnexexe::IDC_OVERALL_LAMP)->FillColor(), 0x00FFFFu);
    // PriceMode 1 means list prices without the VAT bit, so the price button shows the list
    // picture and the VAT button the no-VAT picture.
    EXPECT_TRUE(showsPicture(view, varnexexe::IDC_PRICE_DISPLAY, t.app->Pictures().ListPricePicture));
    EXPECT_TRUE(showsPicture(view, varnexexe::IDC_VAT_DISPLAY, t.app->Pictures().NoVatPicture));
    // Every button of the form has its command.
    for (int id : {varnexexe::IDC_ADD, varnexexe::IDC_INSERT, varnexexe::IDC_EDIT, varnexexe::IDC_DELETE,
                   varnexexe::IDC_CHANGE_RANGE_COLOR, varnexexe::IDC_CHANGE_FUNCTION, varnexexe::IDC_PRICE_DISPLAY,
                   varnexexe::IDC_VAT_DISPLAY})
        EXPECT_TRUE(control(view, id)->isEnabled()) << id;
    // A normal frame at a fixed size gives the screenshot the same size every time; processEvents
    // lets the layout run before the grab.
    frame()->showNormal();
    frame()->resize(1100, 680);
    QApplication::processEvents();
    screenshot(frame(), QStringLiteral("project-window"));
}

TEST_F(ProjectWindow, ASecondWindowShowsTheSameProject)
{
    CVarnexExeDoc *document = openProject(samplePath);
    ASSERT_TRUE(document);
    // "Neues Fenster" adds a second view to the same document rather than opening the file again.
    frame()->OnCommand(varnexexe::ID_WINDOW_NEW);  // "Neues Fenster"
    ASSERT_EQ(document->GetViews().size(), 2);
    auto *second = dynamic_cast<CVarnexExeView *>(document->GetViews().back());
    ASSERT_TRUE(second);
    EXPECT_EQ(listRows(second), listRows(viewOf(document)));
    // Once a second window exists, the window titles carry the view number after a colon.
    EXPECT_EQ(area()->currentSubWindow()->windowTitle(), "Weber.spr:2");
    // The price mode belongs to the document: a click in the second view changes the total and the
    // VAT picture in the first view as well.
    control<QAbstractButton>(second, varnexexe::IDC_VAT_DISPLAY)->click();
    EXPECT_EQ(document->PriceMode, PRICEMODE_LIST | PRICEMODE_WITH_VAT);
    EXPECT_EQ(control<QLineEdit>(viewOf(document), varnexexe::IDC_TOTAL)->text(),
              control<QLineEdit>(second, varnexexe::IDC_TOTAL)->text());
    EXPECT_TRUE(showsPicture(viewOf(document), varnexexe::IDC_VAT_DISPLAY, t.app->Pictures().VatPicture));
}

// The test bundle (dialog background grey) beside the program.
class ProjectWindowInColours : public ProjectWindow
{
protected:
    ProjectWindowInColours()
        : ProjectWindow([](Installation &i) {
              // The bundle is copied before the program starts, so it is read at start-up.
              EXPECT_TRUE(QFile::copy(binaryPath("apps/varnexexe/tests/VarnexExe.lng"), i.path("VarnexExe.lng")));
          })
    {
    }
};

TEST_F(ProjectWindowInColours, TheFormTakesTheDialogBackground)
{
    CVarnexExeDoc *document = openProject(samplePath);
    ASSERT_TRUE(document);
    const CVarnexExeView *view = viewOf(document);
    // The grey of the bundle reaches the form's window colour and also the base colour of the
    // total field.
    EXPECT_EQ(view->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(control(view, varnexexe::IDC_TOTAL)->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
    frame()->showNormal();
    frame()->resize(1100, 680);
    QApplication::processEvents();
    screenshot(frame(), QStringLiteral("project-window-scheme"));
}

TEST_F(ProjectWindowInColours, TheAddMenuIsOwnerDrawnInTheMenuColours)
{
    CVarnexExeDoc *document = openProject(samplePath);
    ASSERT_TRUE(document);
    std::unique_ptr<QMenu> owner;
    // owner is passed to CreateAddMenu and lives until the end of the test, past every use of
    // menu. The cast is null unless the menu is owner-drawn, which ends the test at the ASSERT.
    auto *menu = qobject_cast<CBitmapMenu *>(viewOf(document)->ViewCommands()->CreateAddMenu(owner));
    ASSERT_TRUE(menu);
    QStringList items;
    // The records are what the bitmap menu draws; they are compared in the same "<id> <text>"
    // shape as the QMenu test.
    for (const CBitmapMenu::ItemRecord &item : menu->Records())
        items << QString::number(item.commandId) + u' ' + item.text;
    EXPECT_EQ(items, addMenuItems(QStringLiteral("0 ")));
    // The menu colours come from SharedMetrics, which is shared, so one check covers every bitmap
    // menu.
    EXPECT_EQ(CBitmapMenu::SharedMetrics().itemBackground, QColor(0x6E, 0x9B, 0xC8));
    EXPECT_EQ(CBitmapMenu::SharedMetrics().columnBackground, QColor(0x6E, 0x9B, 0xC8));
    EXPECT_EQ(CBitmapMenu::SharedMetrics().text, QColor(Qt::white));
    // The menu is popped up and the events are processed so the screenshot shows it drawn; close
    // ends the popup before the test finishes.
    menu->popup(QPoint(0, 0));
    QApplication::processEvents();
    screenshot(menu, QStringLiteral("add-menu-colours"));
    menu->close();
}

// A translation table for the form (section "DlgProject") and the column headings (section "String").
class TranslatedProjectWindow : public ProjectWindow
{
protected:
    TranslatedProjectWindow()
        : ProjectWindow([](Installation &i) {
              // The first line names the columns; each later line gives a section, a German source
              // text and its replacement.
              i.write("Resource/translation.csv", "$key1;$key2;$text_de\n"
                                                  "DlgProject;Gesamtpreis;Summe\n"
                                                  "DlgProject;Unvollstaendig;Offen\n"
                                                  "String;Anzahl;Menge\n");
          })
    {
    }
};

TEST_F(TranslatedProjectWindow, TheFormAndTheHeadingsAreTranslated)
{
    CVarnexExeDoc *document = openProject(samplePath);
    ASSERT_TRUE(document);
    const CVarnexExeView *view = viewOf(document);
    EXPECT_EQ(control<QLabel>(view, varnexexe::IDC_TOTAL_LABEL)->text(), "Summe");
    EXPECT_EQ(control<QLabel>(view, varnexexe::IDC_LEGEND_INCOMPLETE)->text(), "Offen");
    // IDC_LEGEND_OK has no entry in the table, so it keeps its own text.
    EXPECT_EQ(control<QLabel>(view, varnexexe::IDC_LEGEND_OK)->text(), "Ok");
    // Header column 0 is the amount, so "Anzahl" becomes "Menge"; column 1 has no entry and keeps
    // "Pos".
    EXPECT_EQ(view->PositionList()->headerItem()->text(0), "Menge");
    EXPECT_EQ(view->PositionList()->headerItem()->text(1), "Pos");
}

TEST_F(ProjectWindow, AnErrorShowsRedAndNoTotal)
{
    // The project is built in memory, written with WriteProject and saved as a file, so the states
    // get there through a normal open.
    CProjectData project;
    print_fixture::Position faulty = print_fixture::freePosition(QStringLiteral("Sonderleuchte"), 1, "Stk.", 99.0);
    faulty.State = POSSTATE_FAULTY;
    print_fixture::Position incomplete = print_fixture::freePosition(QStringLiteral("Kabel"), 1, "m", 1.0);
    incomplete.State = POSSTATE_INCOMPLETE;
    print_fixture::addPositions(project, {incomplete, faulty});
    // Renumbered before writing, so the saved positions carry their numbers.
    print_fixture::renumber(project);
    CMemStream image;
    WriteProject(project, image);
    ASSERT_TRUE(writeFile(installation.path("Projekte/Fehler.spr"), contentOf(image)));
    CVarnexExeDoc *document = openProject(installation.path("Projekte/Fehler.spr"));
    ASSERT_TRUE(document);
    const CVarnexExeView *view = viewOf(document);
    // With one position incomplete and one faulty, the total shows "Fehler": a faulty position
    // decides both the total and the lamp.
    EXPECT_EQ(control<QLineEdit>(view, varnexexe::IDC_TOTAL)->text(), "Fehler");
    EXPECT_EQ(control<CColorIndicator>(view, varnexexe::IDC_OVERALL_LAMP)->FillColor(), 0x0000CCu);
    // Without a price kind the total stays empty, whatever the states.
    document->PriceMode = PRICEMODE_WITH_VAT;
    document->UpdateViewLists();
    EXPECT_EQ(control<QLineEdit>(view, varnexexe::IDC_TOTAL)->text(), "");
    // The lamp follows the position states, not the price mode, so it stays the same.
    EXPECT_EQ(control<CColorIndicator>(view, varnexexe::IDC_OVERALL_LAMP)->FillColor(), 0x0000CCu);
}

TEST_F(ProjectWindow, AnEmptyProjectShowsAZeroTotalAndAGreenLamp)
{
    frame()->OnCommand(varnexexe::ID_FILE_NEW);
    CVarnexExeDoc *document = activeDocument();
    ASSERT_TRUE(document);
    const CVarnexExeView *view = viewOf(document);
    EXPECT_EQ(view->PositionList()->GetItemCount(), 0);
    // The new project takes the installation's price mode 1, so the empty total reads "0.00"
    // rather than being left empty.
    EXPECT_EQ(control<QLineEdit>(view, varnexexe::IDC_TOTAL)->text(), "0.00");
    EXPECT_EQ(control<CColorIndicator>(view, varnexexe::IDC_OVERALL_LAMP)->FillColor(), 0x33FF66u);
}

TEST_F(ProjectWindow, NewProjectsAreNamedAndMadeThroughTheProjectDataDialog)
{
    frame()->OnCommand(varnexexe::ID_FILE_NEW);
    CVarnexExeDoc *first = activeDocument();
    ASSERT_TRUE(first);
    // A new project is named from a running number and counts as modified from the start.
    EXPECT_EQ(first->GetTitle(), "Project1");
    EXPECT_TRUE(first->IsModified());
    EXPECT_EQ(first->PriceMode, 1u);
    const auto &rules = first->Project().NumberingRules.GetRules();
    EXPECT_EQ(rules.size(), 1u);
    // A new project holds exactly one numbering rule.
    EXPECT_EQ(rules.at(0), (NumberingRule{QStringLiteral("#"), 1, 1, QStringLiteral(".")}));

    // Cancel in the project data dialog: no window, and the number stays free.
    t.dialogs.projectDataAnswer = AppDialogs::Cancel;
    frame()->OnCommand(varnexexe::ID_FILE_NEW);
    // Runs any deferred deletes, so a window made for the cancelled project would be gone before
    // the count.
    deleteLater();
    EXPECT_EQ(area()->subWindowList().size(), 1);
    t.dialogs.projectDataAnswer = AppDialogs::Ok;
    frame()->OnCommand(varnexexe::ID_FILE_NEW);
    // "Project2" rather than "Project3" shows that the cancelled project did not use up a number.
    EXPECT_EQ(activeDocument()->GetTitle(), "Project2");
    EXPECT_EQ(area()->subWindowList().size(), 2);
}

TEST_F(ProjectWindow, SaveAndReopenKeepTheChangedHeaderText)
{
    CVarnexExeDoc *document = openProject(samplePath);
    ASSERT_TRUE(document);
    // The stored bytes of position 1 are kept, to show that saving and reopening leave the
    // positions unchanged byte for byte.
    const QByteArray before = bytesOf(document->Project().GetPosition(1).Container);
    document->Project().ProjectInfo = QStringLiteral("Umbau Küche, 2. Bauabschnitt");
    document->SetModifiedFlag();
    frame()->OnCommand(varnexexe::ID_FILE_SAVE);
    EXPECT_FALSE(document->IsModified());
    // The log has no "save dialog" event: a document that already has a path is saved without
    // asking for a name.
    EXPECT_EQ(t.log.indexOf("save dialog"), -1);  // a project with a path saves without asking
    frame()->OnCommand(varnexexe::ID_FILE_CLOSE);
    deleteLater();
    EXPECT_TRUE(area()->subWindowList().isEmpty());
    // No save question comes at closing, because the save cleared the modified flag.
    EXPECT_EQ(t.prompt.texts, QStringList());

    CVarnexExeDoc *reopened = openProject(samplePath);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->Project().ProjectInfo, "Umbau Küche, 2. Bauabschnitt");
    EXPECT_EQ(reopened->Project().ProjectNr, QString::fromUtf16(kSampleProjectNr));
    // The sample holds positions 0 to 11.
    ASSERT_EQ(reopened->Project().GetPositionCount(), 12);
    EXPECT_EQ(bytesOf(reopened->Project().GetPosition(1).Container), before);
    EXPECT_FALSE(reopened->IsModified());
}

TEST_F(ProjectWindow, SaveAsStartsInTheProjectsFolderAndGoesToTheRecentList)
{
    // Saved to compare later, showing that the save dialog starts in the projects folder without
    // changing the process's working directory.
    const QString folderBefore = QDir::currentPath();
    frame()->OnCommand(varnexexe::ID_FILE_NEW);
    CVarnexExeDoc *document = activeDocument();
    ASSERT_TRUE(document);
    const QString target = installation.path("Projekte/Neubau.spr");
    t.fileDialogs.answer = target;
    frame()->OnCommand(varnexexe::ID_FILE_SAVE);  // the first save asks for a name
    // The log entry reads "save dialog: <caption> | <proposed name>"; the proposed name is the
    // document title plus ".spr".
    EXPECT_EQ(t.log.events[t.log.indexOf("save dialog")], "save dialog: Speichern unter | Project1.spr");
    // Both paths are made canonical, so a symbolic link or a differently spelled path still
    // compares equal.
    EXPECT_EQ(QDir(t.fileDialogs.folderSeen).canonicalPath(), QDir(installation.path("Projekte")).canonicalPath());
    EXPECT_EQ(QDir::currentPath(), folderBefore);
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(document->GetTitle(), "Neubau.spr");
    // The newest file is first in the recent list.
    EXPECT_EQ(t.app->Documents().RecentFiles().Entries().value(0), target);

    // Save as: a new name; cancelling the dialog changes nothing.
    t.fileDialogs.answer.clear();
    frame()->OnCommand(varnexexe::ID_FILE_SAVE_AS);
    EXPECT_EQ(document->GetTitle(), "Neubau.spr");
    t.fileDialogs.answer = installation.path("Projekte/Neubau2.spr");
    frame()->OnCommand(varnexexe::ID_FILE_SAVE_AS);
    EXPECT_EQ(document->GetTitle(), "Neubau2.spr");
    // The new name goes in front and the old name moves to second place.
    EXPECT_EQ(t.app->Documents().RecentFiles().Entries().mid(0, 2),
              (QStringList{installation.path("Projekte/Neubau2.spr"), target}));
}

TEST_F(ProjectWindow, AFailedSaveIsReportedAndKeepsTheProjectModified)
{
    CVarnexExeDoc *document = openProject(samplePath);
    ASSERT_TRUE(document);
    document->SetModifiedFlag();
    // The folder "fehlt" does not exist, so writing there fails.
    t.fileDialogs.answer = installation.path("Projekte/fehlt/Weber.spr");
    frame()->OnCommand(varnexexe::ID_FILE_SAVE_AS);
    EXPECT_EQ(t.prompt.texts, QStringList{"Ungültiger Dateiname."});
    // After the failed save the flag and the title stay as they were, so the changes can still be
    // saved somewhere else.
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(document->GetTitle(), "Weber.spr");
}

TEST_F(ProjectWindow, CancelAtTheSaveQuestionKeepsTheWindow)
{
    CVarnexExeDoc *document = openProject(samplePath);
    ASSERT_TRUE(document);
    document->SetModifiedFlag();
    QMdiSubWindow *window = area()->subWindowList().front();
    // Two answers, one each for the two attempts below; both ask the same question.
    t.prompt.script({platform::AnswerCancel, platform::AnswerCancel});
    // Closing the sub-window of a modified document asks first; Cancel keeps the window open.
    window->close();
    frame()->OnCommand(varnexexe::ID_FILE_CLOSE);
    deleteLater();
    EXPECT_EQ(t.prompt.texts, (QStringList{"Änderungen in Weber.spr speichern?", "Änderungen in Weber.spr speichern?"}));
    ASSERT_EQ(area()->subWindowList().size(), 1);
    EXPECT_EQ(activeDocument(), document);
    EXPECT_TRUE(document->IsModified());

    // No closes it without saving.
    const QByteArray saved = readFile(samplePath);
    t.prompt.script({platform::AnswerNo});
    window->close();
    deleteLater();
    EXPECT_TRUE(area()->subWindowList().isEmpty());
    EXPECT_EQ(readFile(samplePath), saved);
}

TEST_F(ProjectWindow, TheRecentFileListKeepsTheFourNewest)
{
    QStringList paths;
    for (int i = 1; i <= 5; ++i) {
        paths << installation.path(QStringLiteral("Projekte/Haus%1.spr").arg(i));
        // Every project is a copy of the sample under its own name, so each one is a new file for
        // the recent list.
        ASSERT_TRUE(QFile::copy(samplePath, paths.last()));
        ASSERT_TRUE(openProject(paths.last()));
    }
    // Five files were opened but only four are kept, newest first; the oldest, paths[0], has
    // dropped out.
    EXPECT_EQ(t.app->Documents().RecentFiles().Entries(), (QStringList{paths[4], paths[3], paths[2], paths[1]}));
    // The recent list is trimmed, but the windows stay open.
    EXPECT_EQ(area()->subWindowList().size(), 5);
}

TEST_F(ProjectWindow, PriceButtonsStepThePriceDisplayWithSimpleSwitching)
{
    t.app->GeneralSettings().SimplePriceModeSwitch = 1;
    CVarnexExeDoc *document = openProject(samplePath);
    ASSERT_TRUE(document);
    CVarnexExeView *view = viewOf(document);
    auto *priceButton = control<QAbstractButton>(view, varnexexe::IDC_PRICE_DISPLAY);
    auto *vatButton = control<QAbstractButton>(view, varnexexe::IDC_VAT_DISPLAY);
    const CAppResources &pictures = t.app->Pictures();

    document->PriceMode = PRICEMODE_PURCHASE | PRICEMODE_WITH_VAT;
    priceButton->click();  // purchase -> selling, VAT kept
    EXPECT_EQ(document->PriceMode, PRICEMODE_SELLING | PRICEMODE_WITH_VAT);
    EXPECT_TRUE(showsPicture(view, varnexexe::IDC_PRICE_DISPLAY, pictures.SellingPricePicture));
    EXPECT_TRUE(showsPicture(view, varnexexe::IDC_VAT_DISPLAY, pictures.VatPicture));
    priceButton->click();  // selling -> list
    EXPECT_EQ(document->PriceMode, PRICEMODE_LIST | PRICEMODE_WITH_VAT);
    // Unit and line price now include VAT, and the line total is the amount times the already
    // rounded unit price: 6 × 15.89 = 95.34.
    EXPECT_EQ(listRows(view).value(4), "2|1.2|6|Aus-/Wechselschalter, 1011, 1101, 1201|Linea|reinweiß|15.89|95.34");
    vatButton->click();
    EXPECT_EQ(document->PriceMode, PRICEMODE_LIST);
    EXPECT_TRUE(showsPicture(view, varnexexe::IDC_VAT_DISPLAY, pictures.NoVatPicture));
    priceButton->click();  // list -> none
    EXPECT_EQ(document->PriceMode, 0u);
    EXPECT_TRUE(showsPicture(view, varnexexe::IDC_PRICE_DISPLAY, pictures.NoPricePicture));
    EXPECT_EQ(control<QLineEdit>(view, varnexexe::IDC_TOTAL)->text(), "");
    // Without a price kind both price columns of the row stay empty.
    EXPECT_EQ(listRows(view).value(4), "2|1.2|6|Aus-/Wechselschalter, 1011, 1101, 1201|Linea|reinweiß||");
    // The VAT bit is only kept alongside a price kind, so the mode stays 0.
    vatButton->click();  // nothing to add VAT to
    EXPECT_EQ(document->PriceMode, 0u);
    priceButton->click();  // none -> purchase
    EXPECT_EQ(document->PriceMode, PRICEMODE_PURCHASE);
    EXPECT_TRUE(showsPicture(view, varnexexe::IDC_PRICE_DISPLAY, pictures.PurchasePricePicture));
    // The display is no change of the project.
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(t.log.indexOf("dialog: price mode"), -1);
}

TEST_F(ProjectWindow, ThePriceButtonAsksThePriceDisplayDialog)
{
    CVarnexExeDoc *document = openProject(samplePath);
    ASSERT_TRUE(document);
    CVarnexExeView *view = viewOf(document);
    auto *priceButton = control<QAbstractButton>(view, varnexexe::IDC_PRICE_DISPLAY);
    document->PriceMode = PRICEMODE_LIST | PRICEMODE_WITH_VAT;
    t.dialogs.priceModeAnswer = AppDialogs::Cancel;
    priceButton->click();
    // The dialog is opened with VAT already ticked, because the current mode has the VAT bit.
    EXPECT_TRUE(t.dialogs.priceModeVatPreset);
    // Cancel leaves the mode as it was.
    EXPECT_EQ(document->PriceMode, PRICEMODE_LIST | PRICEMODE_WITH_VAT);

    t.dialogs.priceModeAnswer = AppDialogs::Ok;
    t.dialogs.priceModeChoice = PRICEMODE_SELLING;
    t.dialogs.priceModeWithVat = false;
    priceButton->click();
    EXPECT_EQ(document->PriceMode, PRICEMODE_SELLING);
    EXPECT_TRUE(showsPicture(view, varnexexe::IDC_PRICE_DISPLAY, t.app->Pictures().SellingPricePicture));
    t.dialogs.priceModeChoice = 0;
    t.dialogs.priceModeWithVat = true;
    // A VAT tick without a price kind still gives 0, as the VAT button does in simple switching.
    priceButton->click();
    EXPECT_EQ(document->PriceMode, 0u);
    // Changes made through the dialog are still not changes of the project.
    EXPECT_FALSE(document->IsModified());
}

// The real project data and numbering dialogs, run by the document's command.
TEST_F(ProjectWindow, ProjectDataAndNumberingGoThroughTheDocumentIntoTheFile)
{
    CProgramDialogs dialogs(*t.app);
    t.app->SetDialogs(&dialogs);
    CVarnexExeDoc *document = openProject(samplePath);
    ASSERT_TRUE(document);
    // The outer timer fires inside the modal loop of the project data dialog. It schedules the
    // inner timer before clicking IDC_NUMBERING, because that click blocks in the numbering
    // dialog's own loop, where the inner timer then fires.
    QTimer::singleShot(0, [] {
        auto *projectData = qobject_cast<platform::TemplateDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(projectData);
        projectData->control<QLineEdit>(varnexexe::IDC_PROJECT_INFO)->setText(QStringLiteral("Umbau Küche"));
        projectData->control<QLineEdit>(varnexexe::IDC_CUSTOMER_NAME1)->setText(QStringLiteral("Anna Weber"));
        projectData->control<QRadioButton>(varnexexe::IDC_SELLING_LEVEL3)->setChecked(true);
        QTimer::singleShot(0, [] {
            auto *numbering = qobject_cast<platform::TemplateDialog *>(QApplication::activeModalWidget());
            ASSERT_TRUE(numbering);
            numbering->control<QPlainTextEdit>(varnexexe::IDC_NUMBERING_RULES)
                ->setPlainText(QStringLiteral("0;#;1;1;.\r\n2;##;10;10;-"));
            numbering->control<QLineEdit>(varnexexe::IDC_MANUAL_NUMBER_STEP)->setText(QStringLiteral("5"));
            numbering->control<QAbstractButton>(1)->click();
        });
        projectData->control<QAbstractButton>(varnexexe::IDC_NUMBERING)->click();
        projectData->control<QAbstractButton>(1)->click();
    });
    // Returns only after both dialogs have been closed by the timers.
    frame()->OnCommand(varnexexe::ID_PROJECT_INFO);
    EXPECT_EQ(t.prompt.texts, QStringList());
    EXPECT_TRUE(document->IsModified());
    // Renumbered and shown at once.
    EXPECT_EQ(listRows(viewOf(document)).value(1).section(u'|', 1, 1), "1-10");

    frame()->OnCommand(varnexexe::ID_FILE_SAVE);
    frame()->OnCommand(varnexexe::ID_FILE_CLOSE);
    deleteLater();
    // The fake dialogs are back before `dialogs` goes out of scope, and the reopen uses them.
    t.app->SetDialogs(&t.dialogs);
    CVarnexExeDoc *reopened = openProject(samplePath);
    ASSERT_TRUE(reopened);
    const CProjectData &project = reopened->Project();
    EXPECT_EQ(project.ProjectInfo, "Umbau Küche");
    EXPECT_EQ(project.CustomerName1, "Anna Weber");
    // Choosing the third price level button gives PriceLevel 3.
    EXPECT_EQ(project.PriceLevel, 3);
    EXPECT_EQ(project.NumberingRules.GetRules(),
              (std::map<std::uint32_t, NumberingRule>{{0, {QStringLiteral("#"), 1, 1, QStringLiteral(".")}},
                                                      {2, {QStringLiteral("##"), 10, 10, QStringLiteral("-")}}}));
    EXPECT_EQ(project.NumberingRules.GetManualNumberStep(), 5u);
    EXPECT_EQ(listRows(viewOf(reopened)).value(1).section(u'|', 1, 1), "1-10");
}

TEST_F(ProjectWindow, NumberingAloneMarksTheProjectModified)
{
    CVarnexExeDoc *document = openProject(samplePath);
    ASSERT_TRUE(document);
    t.dialogs.projectDataAnswer = AppDialogs::Cancel;
    // This hook stands in for the dialog's changes; it changes only rule 0 and reports the change
    // through numberingChanged.
    t.dialogs.editProjectData = [](CProjectData &project, bool &numberingChanged) {
        project.NumberingRules.SetRule(0, NumberingRule{QStringLiteral("P#"), 1, 1, QStringLiteral(".")});
        numberingChanged = true;
    };
    frame()->OnCommand(varnexexe::ID_PROJECT_INFO);
    // The dialog was cancelled, but the changed numbering alone marks the project modified.
    EXPECT_TRUE(document->IsModified());
    // The sample's "1.1" becomes "P1.P1": the changed rule 0 is applied to both parts of the
    // number.
    EXPECT_EQ(listRows(viewOf(document)).value(1).section(u'|', 1, 1), "P1.P1");
}

TEST_F(ProjectWindow, MarkedPositionsAreSelectedAgainAndTheSelectionGivesPositions)
{
    CVarnexExeDoc *document = openProject(samplePath);
    ASSERT_TRUE(document);
    CVarnexExeView *view = viewOf(document);
    document->Project().SetMarked(1, true);
    document->Project().SetMarked(9, true);
    document->UpdateViewLists();
    // Position 1 fills rows 1 to 3 and position 9 fills row 12, behind the blank row 9, so all of
    // their rows are selected.
    EXPECT_EQ(view->GetSelectedRows(), (QList<int>{1, 2, 3, 12}));
    EXPECT_EQ(view->GetMarkedPositions(), (QList<std::uint32_t>{1, 9}));

    // Blank rows map to no position; a position's rows count once.
    CColorListCtrl *list = view->PositionList();
    list->clearSelection();
    for (int row : {2, 3, 9})
        list->topLevelItem(row)->setSelected(true);
    QList<std::uint32_t> fromHost;
    ASSERT_TRUE(t.app->GetHostContext().GetMarkedPositions(fromHost));
    // The host reads the selection, not the marks: rows 2 and 3 give position 1 once, and blank
    // row 9 gives no position.
    EXPECT_EQ(fromHost, (QList<std::uint32_t>{1}));
}

// Every pattern of marks comes back exactly after a refill, in one change of
// the list's selection: row by row, each row would cost more than the last.
TEST_F(ProjectWindow, TheMarksComeBackExactlyInOneSelection)
{
    CVarnexExeDoc *document = openProject(samplePath);
    ASSERT_TRUE(document);
    CVarnexExeView *view = viewOf(document);
    CProjectData &project = document->Project();
    const qsizetype count = project.GetPositionCount();
    int selections = 0;
    // The lambda is connected with counting as its context, so the connection ends with counting,
    // before `selections` is gone.
    const QObject counting;  // the count ends with the test, before the window
    QObject::connect(view->PositionList()->selectionModel(), &QItemSelectionModel::selectionChanged, &counting,
                     [&selections](const QItemSelection &selected) { selections += selected.isEmpty() ? 0 : 1; });
    // All positions marked, every other one, only the first and the last, and none.
    const std::function<bool(qsizetype)> patterns[] = {
        [](qsizetype) { return true; },
        [](qsizetype i) { return i % 2 == 0; },
        [count](qsizetype i) { return i == 0 || i == count - 1; },
        [](qsizetype) { return false; },
    };
    for (const auto &marked : patterns) {
        QList<std::uint32_t> positions;
        for (qsizetype i = 0; i < count; ++i) {
            project.SetMarked(std::uint32_t(i), marked(i));
            if (marked(i))
                positions.append(std::uint32_t(i));
        }
        // Reset just before the refill, so only selections made by UpdateViewLists are counted.
        selections = 0;
        document->UpdateViewLists();
        QList<int> rows;
        for (int r = 0; r < view->PositionList()->GetItemCount(); ++r)
            if (positions.contains(std::uint32_t(view->RowPosition(r))))
                rows.append(r);
        EXPECT_EQ(view->GetSelectedRows(), rows);
        EXPECT_EQ(view->GetMarkedPositions(), positions);
        // A pattern with marks must give exactly one selection change; a pattern without marks
        // gives none.
        EXPECT_EQ(selections, positions.isEmpty() ? 0 : 1);
    }
}

TEST_F(ProjectWindow, AfterAnAppendTheListShowsItsEndOtherwiseItKeepsItsPlace)
{
    CVarnexExeDoc *document = openProject(samplePath);
    ASSERT_TRUE(document);
    CVarnexExeView *view = viewOf(document);
    for (int i = 0; i < 40; ++i)
        document->Project().AddPosition(
            print_fixture::freePosition(QStringLiteral("Zusatz %1").arg(i), 1, "Stk.", 1.0).container());
    // Renumbered before the refill, so the new positions show with their numbers.
    document->RenumberPositions(false);
    document->UpdateViewLists();
    QScrollBar *bar = view->PositionList()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // After an append the list scrolls to its end.
    EXPECT_EQ(bar->value(), bar->maximum());

    bar->setValue(3);
    // DeletePosition alone marks the project modified; the renumbering and refill below keep the
    // scroll value at 3.
    document->DeletePosition(20);
    EXPECT_TRUE(document->IsModified());
    document->RenumberPositions(false);
    document->UpdateViewLists();
    EXPECT_EQ(bar->value(), 3);
    // 12 sample positions plus 40 added, minus the one deleted: 51.
    EXPECT_EQ(document->Project().GetPositionCount(), 51);
}

TEST_F(ProjectWindow, DeletingOutOfRangeChangesNothing)
{
    CVarnexExeDoc *document = openProject(samplePath);
    ASSERT_TRUE(document);
    // The sample's positions are 0 to 11, so 12 is out of range: false, and the project stays
    // unchanged.
    EXPECT_FALSE(document->DeletePosition(12));
    EXPECT_FALSE(document->IsModified());
    EXPECT_TRUE(document->DeletePosition(0));
    EXPECT_TRUE(document->IsModified());
}

TEST_F(ProjectWindow, ControlsFollowTheWindowButNeverLeaveTheirPlacesInTheForm)
{
    CVarnexExeDoc *document = openProject(samplePath);
    ASSERT_TRUE(document);
    CVarnexExeView *view = viewOf(document);
    const QSize form = view->FormSize();
    const auto place = [view](int id) { return platform::findControl(view, id)->geometry(); };

    // At exactly the form's size the controls stand at their designed places, which are kept as
    // the baseline.
    view->resize(form);
    const QRect list = place(varnexexe::IDC_POSITION_LIST);
    const QRect add = place(varnexexe::IDC_ADD);
    const QRect total = place(varnexexe::IDC_TOTAL);
    const QRect lamp = place(varnexexe::IDC_OVERALL_LAMP);

    view->resize(form + QSize(300, 120));
    // The list grows by the full extra size, the add button only moves down, and the total and the
    // lamp move with the bottom right corner.
    EXPECT_EQ(place(varnexexe::IDC_POSITION_LIST), list.adjusted(0, 0, 300, 120));
    EXPECT_EQ(place(varnexexe::IDC_ADD), add.translated(0, 120));
    EXPECT_EQ(place(varnexexe::IDC_TOTAL), total.translated(300, 120));
    EXPECT_EQ(place(varnexexe::IDC_OVERALL_LAMP), lamp.translated(300, 120));

    // Restored, the frame fits the form; smaller, it scrolls the form.
    QMdiSubWindow *window = area()->subWindowList().front();
    window->showNormal();
    QApplication::processEvents();
    // Restored, the view's parent takes the form's size, and the controls go back to their
    // baseline places.
    EXPECT_EQ(view->parentWidget()->size(), form);
    EXPECT_EQ(place(varnexexe::IDC_POSITION_LIST), list);
    // At half the size the view keeps the full form size and the controls keep their places, so
    // the window scrolls the form.
    window->resize(window->size() / 2);
    QApplication::processEvents();
    EXPECT_EQ(view->size(), form);
    EXPECT_EQ(place(varnexexe::IDC_POSITION_LIST), list);
    EXPECT_EQ(place(varnexexe::IDC_TOTAL), total);
}


// Three project windows: the sample and two new projects, the last one active.
class ProjectWindows : public ProjectWindow
{
protected:
    void openThree()
    {
        // Opens the sample and creates Project1 and Project2; processEvents lets the last window
        // become active.
        ASSERT_TRUE(openProject(samplePath));
        frame()->OnCommand(varnexexe::ID_FILE_NEW);
        frame()->OnCommand(varnexexe::ID_FILE_NEW);
        QApplication::processEvents();
        ASSERT_EQ(area()->subWindowList().size(), 3);
    }
    // Creation order; value gives null for an index that does not exist.
    QMdiSubWindow *window(int index) const { return area()->subWindowList(QMdiArea::CreationOrder).value(index); }
    QString activeTitle() const { return area()->activeSubWindow() ? area()->activeSubWindow()->windowTitle() : QString(); }
    // The active window fills the area; every other one is restored, at the
    // size that fits the form when `othersFitTheForm`.
    void expectActiveMaximised(bool othersFitTheForm = false) const
    {
        QMdiSubWindow *active = area()->activeSubWindow();
        ASSERT_TRUE(active);
        EXPECT_TRUE(active->isMaximized()) << active->windowTitle().toStdString();
        // Maximised means filling the viewport exactly, not merely having the maximised state.
        EXPECT_EQ(active->geometry(), area()->viewport()->rect()) << active->windowTitle().toStdString();
        for (QMdiSubWindow *other : area()->subWindowList())
            if (other != active) {
                EXPECT_FALSE(other->isMaximized()) << other->windowTitle().toStdString();
                if (othersFitTheForm)
                    EXPECT_EQ(other->size(), static_cast<CChildFrame *>(other)->NormalSize());
            }
    }
    QShortcut *shortcut(const QKeySequence &keys) const
    {
        // Finds the frame's shortcut by its key sequence; null when there is none.
        for (QShortcut *s : frame()->findChildren<QShortcut *>())
            if (s->key() == keys)
                return s;
        return nullptr;
    }
    QMenu *windowMenu() const
    {
        // The window list has no command of its own, so its menu is found as the parent of the
        // cascade command.
        return qobject_cast<QMenu *>(platform::findCommand(frame()->DocumentMenu(), varnexexe::ID_WINDOW_CASCADE)->parent());
    }
    // The window list as the open "Fenster" menu shows it, "*" marking the checked item.
    QStringList windowList() const
    {
        QMenu *menu = windowMenu();
        // The list is rebuilt when the menu is about to show, so the signal is emitted before the
        // actions are read.
        emit menu->aboutToShow();
        QStringList items;
        for (QAction *a : menu->actions())
            if (platform::windowOfListItem(a))
                items << a->text() + (a->isChecked() ? "*" : "");
        return items;
    }
    QAction *windowListItem(int index) const
    {
        QMenu *menu = windowMenu();
        emit menu->aboutToShow();
        QList<QAction *> items;
        for (QAction *a : menu->actions())
            if (platform::windowOfListItem(a))
                items << a;
        return items.value(index);
    }
};

TEST_F(ProjectWindows, EveryWindowOpensMaximisedAndSwitchingKeepsIt)
{
    ASSERT_TRUE(openProject(samplePath));
    expectActiveMaximised();
    frame()->OnCommand(varnexexe::ID_FILE_NEW);
    QApplication::processEvents();
    // A project with a single window has no view number in its title.
    EXPECT_EQ(activeTitle(), "Project1");
    expectActiveMaximised(true);
    frame()->OnCommand(varnexexe::ID_WINDOW_NEW);  // a second window on Project1
    QApplication::processEvents();
    // Once a second window exists, the titles carry ":1" and ":2", but the frame title shows the
    // document name alone.
    EXPECT_EQ(activeTitle(), "Project1:2");
    expectActiveMaximised(true);
    EXPECT_EQ(frame()->windowTitle(), "Varnex - Project1");

    // Ctrl+F6 and Ctrl+Shift+F6 step through the windows in the order they were made.
    QShortcut *next = shortcut(QKeySequence(Qt::CTRL | Qt::Key_F6));
    QShortcut *previous = shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6));
    ASSERT_TRUE(next && previous);
    // From the last window, "next" wraps around to the first one in creation order.
    emit next->activated();
    EXPECT_EQ(activeTitle(), "Weber.spr");
    expectActiveMaximised();
    EXPECT_EQ(frame()->windowTitle(), "Varnex - Weber.spr");
    emit next->activated();
    EXPECT_EQ(activeTitle(), "Project1:1");
    expectActiveMaximised();
    // Going back twice from "Project1:1" passes "Weber.spr" and wraps around to "Project1:2".
    emit previous->activated();
    emit previous->activated();
    EXPECT_EQ(activeTitle(), "Project1:2");
    expectActiveMaximised();
}

TEST_F(ProjectWindows, ClosingTheMaximisedWindowMaximisesTheNext)
{
    openThree();
    // The active window is a new, modified project; clearing the flag lets it close without the
    // save question.
    activeDocument()->SetModifiedFlag(false);
    frame()->OnCommand(varnexexe::ID_FILE_CLOSE);
    deleteLater();
    QApplication::processEvents();
    ASSERT_EQ(area()->subWindowList().size(), 2);
    expectActiveMaximised();
    // The frame title follows whichever window becomes active after the close.
    EXPECT_EQ(frame()->windowTitle(), "Varnex - " + activeTitle());
}

TEST_F(ProjectWindows, CtrlTabSwitchesToo)
{
    openThree();
    CVarnexExeView *view = viewOf(activeDocument());
    ASSERT_TRUE(view);
    view->PositionList()->setFocus();
    // Ctrl held, Tab once, Ctrl released: the window active before.
    const auto key = [view](QEvent::Type type, int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(type, key, modifiers);
        QApplication::sendEvent(view->PositionList(), &event);
    };
    // Ctrl is pressed, Tab is pressed and released, then Ctrl is released, all sent to the focused
    // list as a user would type them.
    key(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    key(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
    key(QEvent::KeyRelease, Qt::Key_Tab, Qt::ControlModifier);
    key(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QApplication::processEvents();
    // Project2 was active, so the switch goes to Project1, the window active before it.
    EXPECT_EQ(activeTitle(), "Project1");
    expectActiveMaximised();
}

TEST_F(ProjectWindows, CascadeGivesEveryWindowAUsableSize)
{
    openThree();
    frame()->OnCommand(varnexexe::ID_WINDOW_CASCADE);
    QApplication::processEvents();
    const QRect domain = area()->viewport()->rect();
    // From the back to the front, each a step lower and to the right, all of one size.
    const QList<QMdiSubWindow *> stack = area()->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(stack.size(), 3);
    for (qsizetype i = 0; i < stack.size(); ++i) {
        EXPECT_FALSE(stack[i]->isMaximized());
        EXPECT_TRUE(domain.contains(stack[i]->geometry())) << i;
        EXPECT_EQ(stack[i]->size(), stack[0]->size());
        // Each window takes at least two thirds of the area in each direction.
        EXPECT_GE(stack[i]->width(), domain.width() * 2 / 3);
        EXPECT_GE(stack[i]->height(), domain.height() * 2 / 3);
        if (i > 0) {
            // Each window is offset diagonally by the same step in x and y, of more than 10
            // pixels.
            const QPoint step = stack[i]->pos() - stack[i - 1]->pos();
            EXPECT_GT(step.x(), 10);
            EXPECT_EQ(step.x(), step.y());
        }
    }
    // The window that was active ends up in front.
    EXPECT_EQ(stack.back(), area()->activeSubWindow());
    EXPECT_EQ(activeTitle(), "Project2");
    EXPECT_EQ(frame()->windowTitle(), "Varnex - Project2");

    // Switching keeps them as they are; maximising one and switching maximises the next.
    window(0)->showMaximized();
    area()->setActiveSubWindow(window(0));
    EXPECT_EQ(frame()->windowTitle(), "Varnex - Weber.spr");
    area()->activateNextSubWindow();
    expectActiveMaximised();
    EXPECT_EQ(frame()->windowTitle(), "Varnex - Project1");
}

TEST_F(ProjectWindows, TileSharesTheAreaWithoutOverlap)
{
    openThree();
    frame()->OnCommand(varnexexe::ID_WINDOW_TILE_HORZ);
    QApplication::processEvents();
    const QRect domain = area()->viewport()->rect();
    const QList<QMdiSubWindow *> windows = area()->subWindowList();
    // The windows lie inside the area and do not overlap, so equal areas mean the tiles cover the
    // viewport exactly.
    int covered = 0;
    for (QMdiSubWindow *w : windows) {
        EXPECT_FALSE(w->isMaximized());
        EXPECT_TRUE(domain.contains(w->geometry()));
        covered += w->width() * w->height();
        for (QMdiSubWindow *other : windows)
            if (other != w)
                EXPECT_FALSE(w->geometry().intersects(other->geometry()));
    }
    EXPECT_EQ(covered, domain.width() * domain.height());
    EXPECT_EQ(frame()->windowTitle(), "Varnex - Project2");
}

TEST_F(ProjectWindows, TheWindowMenuListsTheWindowsAndChoosesOne)
{
    openThree();
    // Entries are numbered with "&n", in creation order; "*" marks the active window.
    EXPECT_EQ(windowList(), (QStringList{"&1 Weber.spr", "&2 Project1", "&3 Project2*"}));
    windowListItem(0)->trigger();
    EXPECT_EQ(activeTitle(), "Weber.spr");
    expectActiveMaximised();
    EXPECT_EQ(windowList(), (QStringList{"&1 Weber.spr*", "&2 Project1", "&3 Project2"}));

    // A minimised window comes back when it is chosen.
    frame()->OnCommand(varnexexe::ID_WINDOW_CASCADE);
    window(1)->showMinimized();
    area()->setActiveSubWindow(window(0));
    windowListItem(1)->trigger();
    EXPECT_EQ(activeTitle(), "Project1");
    EXPECT_FALSE(window(1)->isMinimized());

    // Without project windows the list goes.
    for (platform::Document *document : t.app->Documents().Documents())
        document->SetModifiedFlag(false);
    area()->closeAllSubWindows();
    deleteLater();
    QMenu *menu = windowMenu();
    emit menu->aboutToShow();
    for (QAction *a : menu->actions())
        EXPECT_FALSE(platform::windowOfListItem(a));
    // The separator in front of the list goes along with the list.
    EXPECT_FALSE(menu->actions().back()->isSeparator());
    EXPECT_EQ(frame()->windowTitle(), "Varnex");
}

TEST_F(ProjectWindows, ArrangeIconsLinesTheMinimisedWindowsUpAtTheBottom)
{
    openThree();
    frame()->OnCommand(varnexexe::ID_WINDOW_CASCADE);
    window(0)->showMinimized();
    window(2)->showMinimized();
    // The minimised windows are moved away first, so the arrange command has to place them itself.
    window(0)->move(200, 50);
    window(2)->move(200, 50);
    frame()->OnCommand(varnexexe::ID_WINDOW_ARRANGE);
    const QRect domain = area()->viewport()->rect();
    EXPECT_EQ(window(0)->geometry().bottomLeft(), QPoint(0, domain.bottom()));
    // QRect's right() is inclusive, so the second icon starts one pixel to the right of the first.
    EXPECT_EQ(window(2)->geometry().bottomLeft(), QPoint(window(0)->geometry().right() + 1, domain.bottom()));
    // Only minimised windows are arranged; window 1 keeps its state.
    EXPECT_FALSE(window(1)->isMinimized());
}

TEST_F(ProjectWindows, TheTitleReadsTheSameMaximisedOrNot)
{
    EXPECT_EQ(frame()->windowTitle(), "Varnex");
    frame()->OnCommand(varnexexe::ID_FILE_NEW);
    QApplication::processEvents();
    QMdiSubWindow *w = area()->activeSubWindow();
    ASSERT_TRUE(w && w->isMaximized());
    EXPECT_EQ(frame()->windowTitle(), "Varnex - Project1");
    // The frame title reads the same whether the window is restored or maximised.
    w->showNormal();
    EXPECT_EQ(frame()->windowTitle(), "Varnex - Project1");
    w->showMaximized();
    EXPECT_EQ(frame()->windowTitle(), "Varnex - Project1");
    // Saved under a name, maximised and restored.
    t.fileDialogs.answer = installation.path("Projekte/Neubau.spr");
    frame()->OnCommand(varnexexe::ID_FILE_SAVE);
    // The title follows the new name given by the first save.
    EXPECT_EQ(frame()->windowTitle(), "Varnex - Neubau.spr");
    w->showNormal();
    EXPECT_EQ(frame()->windowTitle(), "Varnex - Neubau.spr");
    frame()->OnCommand(varnexexe::ID_FILE_CLOSE);
    deleteLater();
    EXPECT_EQ(frame()->windowTitle(), "Varnex");
}

// The entries of the recent-file list in the menu "Projekt" as the user sees them.
QAction *recentEntry(QMenuBar *bar, const QString &path)
{
    // The first menu of the bar is "Projekt"; aboutToShow brings its recent entries up to date.
    QMenu *project = bar->actions().front()->menu();
    emit project->aboutToShow();
    for (QAction *a : project->actions())
        if (a->isVisible() && a->text().endsWith(u' ' + QDir::toNativeSeparators(path)))
            return a;
    return nullptr;
}

TEST_F(ProjectWindow, RecentFileEntriesOpenTheirProjects)
{
    ASSERT_TRUE(openProject(samplePath));
    const QString second = installation.path("Projekte/Haus.spr");
    ASSERT_TRUE(QFile::copy(samplePath, second));
    ASSERT_TRUE(openProject(second));
    area()->closeAllSubWindows();
    deleteLater();
    ASSERT_TRUE(area()->subWindowList().isEmpty());

    // Without a project window: the menu IDR_MAINFRAME.
    QAction *entry = recentEntry(frame()->FrameMenu(), samplePath);
    ASSERT_TRUE(entry);
    // The second file opened is newest, so the sample is entry "&2".
    EXPECT_EQ(entry->text(), "&2 " + QDir::toNativeSeparators(samplePath));
    EXPECT_TRUE(entry->isEnabled());
    entry->trigger();
    ASSERT_TRUE(activeDocument());
    EXPECT_EQ(activeDocument()->GetTitle(), "Weber.spr");
    // Opening from the list moves that file back to the front.
    EXPECT_EQ(t.app->Documents().RecentFiles().Entries(), (QStringList{samplePath, second}));

    // With one: the document menu.
    entry = recentEntry(frame()->DocumentMenu(), second);
    ASSERT_TRUE(entry);
    entry->trigger();
    EXPECT_EQ(activeDocument()->GetTitle(), "Haus.spr");
    EXPECT_EQ(area()->subWindowList().size(), 2);
    EXPECT_EQ(t.prompt.texts, QStringList());

    // A file that is gone: the open failure is reported and the entry leaves the list.
    area()->closeAllSubWindows();
    deleteLater();
    ASSERT_TRUE(QFile::remove(second));
    entry = recentEntry(frame()->FrameMenu(), second);
    ASSERT_TRUE(entry);
    entry->trigger();
    deleteLater();
    // A file that is gone raises one message and no window.
    EXPECT_EQ(t.prompt.texts, QStringList{"Fehler beim Öffnen des Dokuments."});
    EXPECT_TRUE(area()->subWindowList().isEmpty());
    EXPECT_EQ(t.app->Documents().RecentFiles().Entries(), QStringList{samplePath});
    // The lost file leaves the recent list and the menu; the other file stays.
    EXPECT_FALSE(recentEntry(frame()->FrameMenu(), second));
    EXPECT_TRUE(recentEntry(frame()->FrameMenu(), samplePath));
}

// The project commands of the program: single parts, exports and the import.
class ShippedProjectWindow : public ProjectWindow
{
protected:
    // Same start as ProjectWindow, but every project also gets the program's own document
    // commands.
    ShippedProjectWindow() : ProjectWindow({}, &AttachDocumentCommands) {}
};

TEST_F(ShippedProjectWindow, EveryCommandOfMenusAndToolBarHasItsHandler)
{
    // A command no one handles would be greyed; every command the menus and
    // the tool bar offer has its handler, with and without a project.
    const auto unhandled = [this](const QList<QAction *> &actions) {
        QStringList missing;
        // The search order is view, document, frame, then application: the document goes in front,
        // then the view goes in front of the document.
        std::vector<const platform::CommandMap *> chain{&frame()->Commands(), &t.app->Commands()};
        if (platform::Document *d = t.app->Documents().ActiveDocument())
            chain.insert(chain.begin(), &d->Commands());
        if (platform::View *v = t.app->Documents().ActiveView())
            chain.insert(chain.begin(), &v->Commands());
        for (QAction *a : actions) {
            const int id = platform::commandId(a);
            // Id 0 covers separators and actions without a command; the recent-file id is left out
            // of the check.
            if (id && id != varnexexe::ID_FILE_MRU_FILE1 &&
                std::none_of(chain.begin(), chain.end(), [id](const platform::CommandMap *m) { return m->contains(id); }))
                missing << a->text();
        }
        return missing;
    };
    const auto allItems = [](const QWidget *bar) {
        // Walks the menus breadth first, keeping only the leaf actions, so submenus at any depth
        // are covered.
        QList<QAction *> items;
        QList<QAction *> pending = bar->actions();
        while (!pending.isEmpty()) {
            QAction *a = pending.takeFirst();
            if (a->menu())
                pending.append(a->menu()->actions());
            else
                items << a;
        }
        return items;
    };
    const auto enabled = [this](int id) { return platform::findCommand(frame()->ToolBar(), id)->isEnabled(); };
    EXPECT_EQ(unhandled(allItems(frame()->FrameMenu())), QStringList());
    // Without a project the project commands on the tool bar are greyed, while "new" stays
    // enabled.
    EXPECT_FALSE(enabled(varnexexe::ID_SINGLE_PARTS_LIST));
    EXPECT_FALSE(enabled(varnexexe::ID_PROJECT_DATA));
    EXPECT_TRUE(enabled(varnexexe::ID_FILE_NEW));

    ASSERT_TRUE(openProject(samplePath));
    EXPECT_EQ(unhandled(allItems(frame()->DocumentMenu())), QStringList());
    EXPECT_EQ(unhandled(frame()->ToolBar()->actions()), QStringList());
    // The tool bar and the menu agree: "Einzelteile" is there in both.
    EXPECT_TRUE(enabled(varnexexe::ID_SINGLE_PARTS_LIST));
    QAction *menuItem = platform::findCommand(frame()->DocumentMenu(), varnexexe::ID_VIEW_SINGLE_PARTS);
    // The menu updates its items when it is about to show, so the signal comes before the
    // isEnabled check.
    emit qobject_cast<QMenu *>(menuItem->parent())->aboutToShow();
    EXPECT_TRUE(menuItem->isEnabled());
    QAction *forms = platform::findCommand(frame()->DocumentMenu(), varnexexe::ID_SETTINGS_FORMS);
    emit qobject_cast<QMenu *>(forms->parent())->aboutToShow();
    EXPECT_TRUE(forms->isEnabled());
    forms->trigger();
    // The event log is printed when the forms dialog did not run.
    EXPECT_GE(t.log.indexOf("dialog: forms"), 0) << t.log.events.join(u'\n').toStdString();

    area()->closeAllSubWindows();
    deleteLater();
    // After the last project window closes, the tool bar greys the project commands again.
    EXPECT_FALSE(enabled(varnexexe::ID_SINGLE_PARTS_LIST));
}

TEST_F(ProjectWindow, TheFormShowsNothingCutOrTouchingAtAnySize)
{
    CVarnexExeDoc *document = openProject(samplePath);
    ASSERT_TRUE(document);
    // A free position's amount beside its state picture, as wide as amounts get.
    print_fixture::Position hours = print_fixture::freePosition(QStringLiteral("Montage"), 1250.75, "Std.", 52.0);
    hours.QuantityDecimals = 2;
    document->Project().AddPosition(hours.container());
    document->RenumberPositions(false);
    document->UpdateViewLists();
    CVarnexExeView *view = viewOf(document);
    frame()->showNormal();
    for (const QSize &size : {QSize(1280, 1024), QSize(1024, 768), QSize(800, 600), QSize(700, 500), QSize(640, 480)}) {
        frame()->resize(size);
        QApplication::processEvents();
        // layoutProblems describes each cut or touching control; an empty joined text means there
        // are none, and the width is printed on failure.
        EXPECT_EQ(testing_support::layoutProblems(view).join(u'\n').toStdString(), "") << size.width();
        if (size.width() == 700)
            screenshot(frame(), QStringLiteral("project-window-700"));
    }
    // Restored, the frame fits the form.
    area()->activeSubWindow()->showNormal();
    QApplication::processEvents();
    // Restored, the sub-window fits the form exactly.
    EXPECT_EQ(view->size(), view->FormSize());
    EXPECT_EQ(testing_support::layoutProblems(view).join(u'\n').toStdString(), "");
    screenshot(area()->activeSubWindow(), QStringLiteral("project-window-normal"));

    // Tiled beside a second window on the project, each half the screen wide.
    frame()->resize(1280, 1024);
    frame()->OnCommand(varnexexe::ID_WINDOW_NEW);
    // Two views of the project, tiled side by side, each half of the 1280 wide frame.
    frame()->OnCommand(varnexexe::ID_WINDOW_TILE_HORZ);
    QApplication::processEvents();
    ASSERT_EQ(document->GetViews().size(), 2);
    for (const auto *tiled : document->GetViews()) {
        const auto *tiledView = dynamic_cast<const CVarnexExeView *>(tiled);
        EXPECT_EQ(testing_support::layoutProblems(tiledView).join(u'\n').toStdString(), "");
    }
    screenshot(frame(), QStringLiteral("project-window-tiled"));
}

// The four test plug-ins: each new position is "Posten", shown with its number.
class ProjectCommands : public ProjectWindow
{
protected:
    ProjectCommands() : ProjectWindow([](Installation &i) { i.addPlugIns(Installation::PlugInsWithGroups); })
    {
        // Cleared, so paste starts greyed and the clipboard holds nothing from an earlier test.
        QGuiApplication::clipboard()->clear();
        t.prompt.texts.clear();
    }

    CVarnexExeDoc *newProject()
    {
        frame()->OnCommand(varnexexe::ID_FILE_NEW);
        return activeDocument();
    }
    void activate(const CVarnexExeDoc *document)
    {
        // Walks up from the view to its sub-window; a null sub-window leaves the area without an
        // active window.
        QWidget *frame = viewOf(document);
        while (frame && !qobject_cast<QMdiSubWindow *>(frame))
            frame = frame->parentWidget();
        area()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(frame));
    }
    static void select(CVarnexExeView *view, std::initializer_list<int> rows)
    {
        view->PositionList()->clearSelection();
        for (int row : rows)
            view->PositionList()->topLevelItem(row)->setSelected(true);
    }
    // A free position "Getippt" with a typed number, the project renumbered.
    static void addTyped(CVarnexExeDoc *document, const QString &number)
    {
        print_fixture::Position typed = print_fixture::freePosition(QStringLiteral("Getippt"), 1, "Stk.", 1.0);
        // ManualNumberFlag marks the number as typed, so renumbering keeps it, and the test
        // plug-ins number their new positions on from it.
        typed.ManualNumberFlag = 1;
        typed.ManualNumber = number;
        document->Project().AddPosition(typed.container());
        document->RenumberPositions(0);
    }
    // Column "Beschreibung" of every row.
    static QStringList descriptions(const CVarnexExeView *view)
    {
        QStringList texts;
        for (const QString &row : listRows(view))
            texts << row.section(u'|', 3, 3);
        return texts;
    }
    bool enabled(int id) const
    {
        for (QAction *a : frame()->ToolBar()->actions())
            if (platform::commandId(a) == id)
                return a->isEnabled();
        // A missing tool button fails the test here instead of passing as greyed.
        ADD_FAILURE() << "no tool button " << id;
        return false;
    }
};

TEST_F(ProjectCommands, TheAddMenuHoldsItsCommandsInOrder)
{
    ASSERT_TRUE(newProject());
    CVarnexExeView *view = viewOf(activeDocument());
    std::unique_ptr<QMenu> owner;
    // The same add menu the form uses, read as plain actions this time, with "-" for separators.
    QMenu *menu = view->ViewCommands()->CreateAddMenu(owner);
    ASSERT_TRUE(menu);
    QStringList items;
    for (const QAction *a : menu->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : QString::number(platform::commandId(a)) + u' ' + a->text());
    EXPECT_EQ(items, addMenuItems(QStringLiteral("-")));
    menu->popup(QPoint(0, 0));
    QApplication::processEvents();
    screenshot(menu, QStringLiteral("add-menu"));
    menu->close();
}

TEST_F(ProjectCommands, EveryAddCommandAsksItsPlugInAndTheToolBarAlwaysAppends)
{
    CVarnexExeDoc *document = newProject();
    ASSERT_TRUE(document);
    // The view's command object, whose add mode decides whether a command appends or inserts.
    CProjectWindowCommands &commands = viewOf(document)->ViewCommands()->Commands();
    // The test plug-ins number new positions on from a typed number; they
    // have no callback 21, so those commands find no plug-in: they add
    // nothing and say nothing.
    addTyped(document, QStringLiteral("A-7"));
    struct Case
    {
        int command;
        // typ is 0 for a command no test plug-in serves; then the count must stay the same.
        std::uint32_t typ;  // of the appended position; 0 for none
        bool toolBar;
    };
    const Case cases[] = {
        {varnexexe::ID_ADD_COMBINATION, 1, false},
        {varnexexe::ID_ADD_CATALOG_PART, 0, false},
        {varnexexe::ID_ADD_FREE_POSITION, 3, false},
        {varnexexe::ID_ADD_TITLE, 2, false},
        {varnexexe::ID_ADD_TITLE_SUM, 0, false},
        {varnexexe::ID_ADD_TEXTZEILE, 4, false},
        {varnexexe::ID_INSERT_COMBINATION, 1, true},
        {varnexexe::ID_INSERT_TITLE, 2, true},
        {varnexexe::ID_INSERT_TITLE_SUM, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        t.prompt.texts.clear();
        // The tool-bar insert commands start in insert mode, but they still append.
        commands.SetAddMode(c.toolBar ? CProjectWindowCommands::InsertMode : CProjectWindowCommands::AppendMode);
        const qsizetype count = document->Project().GetPositionCount();
        frame()->OnCommand(c.command);
        // Every command, whether it added a position or not, leaves the mode back at append.
        EXPECT_EQ(commands.GetAddMode(), CProjectWindowCommands::AppendMode);
        if (c.typ) {
            ASSERT_EQ(document->Project().GetPositionCount(), count + 1);
            CMemStream container;
            // The new position is the last one, so appending shows in its index; its plug-in type
            // is read from the stored container.
            container.LoadFrom(document->Project().GetPosition(count).Container);
            PositionIds ids;
            ASSERT_TRUE(ReadPositionContainer(container, &ids, nullptr, nullptr, nullptr));
            EXPECT_EQ(ids.PlugInTyp, c.typ);
        } else {
            EXPECT_EQ(document->Project().GetPositionCount(), count);
        }
        EXPECT_EQ(t.prompt.texts, QStringList());
    }
}

TEST_F(ProjectCommands, CommandsAreEnabledWhileAProjectWindowIsActivePasteWhileTheClipboardHoldsPositions)
{
    const int commands[] = {varnexexe::ID_INSERT_TITLE, varnexexe::ID_INSERT_COMBINATION, varnexexe::ID_INSERT_TITLE_SUM,
                            varnexexe::ID_CONFIRM_CHANGES, varnexexe::ID_EDIT_CUT, varnexexe::ID_EDIT_COPY};
    for (int id : commands)
        EXPECT_FALSE(enabled(id)) << id;
    // As the start dialog opens a project: no command of the frame runs.
    t.app->OnFileNew();
    ASSERT_TRUE(activeDocument());
    for (int id : commands)
        EXPECT_TRUE(enabled(id)) << id;
    EXPECT_FALSE(enabled(varnexexe::ID_EDIT_PASTE));
    // Its keys do not run it either.
    for (QShortcut *shortcut : frame()->findChildren<QShortcut *>())
        if (shortcut->key() == QKeySequence(QStringLiteral("Ctrl+V")))
            emit shortcut->activated();
    EXPECT_EQ(t.prompt.texts, QStringList());
    frame()->OnCommand(varnexexe::ID_ADD_TEXTZEILE);
    select(viewOf(activeDocument()), {0});
    frame()->OnCommand(varnexexe::ID_EDIT_COPY);
    // Once positions are copied from the program, paste is enabled.
    EXPECT_TRUE(enabled(varnexexe::ID_EDIT_PASTE));
    // Another program's clipboard content switches paste off.
    QGuiApplication::clipboard()->setText(QStringLiteral("Text"));
    // Text put on the clipboard by another program greys paste again.
    EXPECT_FALSE(enabled(varnexexe::ID_EDIT_PASTE));
}

TEST_F(ProjectCommands, MenuCommandsAppendOrInsertBeforeTheSelection)
{
    CVarnexExeDoc *document = newProject();
    ASSERT_TRUE(document);
    CVarnexExeView *view = viewOf(document);
    frame()->OnCommand(varnexexe::ID_ADD_TEXTZEILE);
    addTyped(document, QStringLiteral("A-7"));
    document->UpdateViewLists();
    view->ViewCommands()->Commands().SetAddMode(CProjectWindowCommands::InsertMode);
    select(view, {1});
    // In insert mode the free position goes in front of the selected "Getippt" row, and the
    // positions are renumbered.
    frame()->OnCommand(varnexexe::ID_ADD_FREE_POSITION);
    // The title plug-in's tool-bar command appends again, with the number suggested after A-7.
    frame()->OnCommand(varnexexe::ID_INSERT_TITLE);
    EXPECT_EQ(view->ViewCommands()->Commands().GetAddMode(), CProjectWindowCommands::AppendMode);
    // The "" row is the blank row the list puts in front of a title.
    EXPECT_EQ(descriptions(view), (QStringList{"Posten 1", "Posten 2", "Getippt", "", "Posten A-17"}));
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(t.prompt.texts, QStringList());

    // Insert with nothing selected asks for a selection first.
    view->ViewCommands()->Commands().SetAddMode(CProjectWindowCommands::InsertMode);
    view->PositionList()->clearSelection();
    frame()->OnCommand(varnexexe::ID_ADD_FREE_POSITION);
    EXPECT_EQ(t.prompt.texts, QStringList{"Erst Position auswaehlen vor der eingefuegt werden soll!"});
    // Two plug-in positions, the typed one and the title: nothing was added.
    EXPECT_EQ(document->Project().GetPositionCount(), 4);
}

TEST_F(ProjectCommands, ADoubleClickEditsExceptInTheAmountColumn)
{
    CVarnexExeDoc *document = newProject();
    ASSERT_TRUE(document);
    CVarnexExeView *view = viewOf(document);
    frame()->OnCommand(varnexexe::ID_ADD_TEXTZEILE);
    frame()->OnCommand(varnexexe::ID_ADD_TEXTZEILE);
    QAbstractItemModel *model = view->PositionList()->model();
    // Column 0 is the amount, and a double click there does nothing.
    view->ViewCommands()->OnDblclkList(model->index(1, 0));
    EXPECT_EQ(descriptions(view), (QStringList{"Posten 1", "Posten 2"}));
    // A double click elsewhere runs the plug-in's edit; the test plug-in adds "geändert".
    view->ViewCommands()->OnDblclkList(model->index(1, 2));
    EXPECT_EQ(descriptions(view), (QStringList{"Posten 1", "Posten geändert 2"}));
    // The edit button edits the first selected row.
    select(view, {0, 1});
    control<QAbstractButton>(view, varnexexe::IDC_EDIT)->click();
    EXPECT_EQ(descriptions(view), (QStringList{"Posten geändert 1", "Posten geändert 2"}));
}

TEST_F(ProjectCommands, AClickOnOneRowOfAPositionSelectsAllItsRows)
{
    CVarnexExeDoc *document = openProject(samplePath);
    ASSERT_TRUE(document);
    CVarnexExeView *view = viewOf(document);
    CColorListCtrl *list = view->PositionList();
    const auto click = [list](QPoint at, Qt::KeyboardModifiers modifiers) {
        QWidget *viewport = list->viewport();
        // Press and release are sent to the viewport, in viewport coordinates, as a real click
        // would arrive.
        QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          modifiers);
        QApplication::sendEvent(viewport, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, modifiers);
        QApplication::sendEvent(viewport, &release);
        QApplication::processEvents();
    };
    const auto rowAt = [list](int row) { return list->visualItemRect(list->topLevelItem(row)).center(); };
    // The second text row of position 1, then with Ctrl position 3.
    click(rowAt(2), Qt::NoModifier);
    click(rowAt(5), Qt::ControlModifier);
    EXPECT_EQ(view->GetSelectedRows(), (QList<int>{1, 2, 3, 5}));
    // Selecting rows marks their positions in the project, and only those.
    EXPECT_TRUE(document->Project().GetPosition(1).Marked);
    EXPECT_TRUE(document->Project().GetPosition(3).Marked);
    EXPECT_FALSE(document->Project().GetPosition(2).Marked);
    // A click beside the rows clears selection and marks; the next refill selects nothing.
    click(QPoint(5, list->viewport()->height() - 5), Qt::NoModifier);
    document->UpdateViewLists();
    EXPECT_EQ(view->GetSelectedRows(), QList<int>());
    EXPECT_FALSE(document->Project().GetPosition(1).Marked);
}

TEST_F(ProjectCommands, CopiedPositionsPasteIntoASecondProjectWindow)
{
    CVarnexExeDoc *first = newProject();
    ASSERT_TRUE(first);
    for (int i = 0; i < 3; ++i)
        frame()->OnCommand(varnexexe::ID_ADD_TEXTZEILE);
    // Rows 0 and 2 are the first and third text lines.
    select(viewOf(first), {0, 2});
    frame()->OnCommand(varnexexe::ID_EDIT_COPY);

    CVarnexExeDoc *second = newProject();
    ASSERT_TRUE(second);
    frame()->OnCommand(varnexexe::ID_ADD_FREE_POSITION);
    second->SetModifiedFlag(false);
    // The paste asks whether to insert before the selection; Yes inserts in front of row 0.
    t.prompt.script({platform::AnswerYes});
    select(viewOf(second), {0});
    frame()->OnCommand(varnexexe::ID_EDIT_PASTE);
    EXPECT_EQ(t.prompt.texts, QStringList{"Vor markierter Position einfuegen? (Nein = am Ende hinzufuegen)"});
    // The test plug-in shows each position with its number.
    EXPECT_EQ(descriptions(viewOf(second)), (QStringList{"Posten 1", "Posten 2", "Posten 3"}));
    EXPECT_TRUE(second->IsModified());

    // Cut in the first window: the rest is renumbered.
    activate(first);
    first->SetModifiedFlag(false);
    select(viewOf(first), {1});
    frame()->OnCommand(varnexexe::ID_EDIT_CUT);
    EXPECT_EQ(descriptions(viewOf(first)), (QStringList{"Posten 1", "Posten 2"}));
    EXPECT_TRUE(first->IsModified());

    // Delete asks, then the plug-in agrees.
    first->SetModifiedFlag(false);
    t.prompt.texts.clear();
    t.prompt.script({platform::AnswerYes});
    select(viewOf(first), {0});
    // The delete button's command is sent through the frame, like the menu commands.
    frame()->OnCommand(varnexexe::IDC_DELETE);
    EXPECT_EQ(t.prompt.texts,
              QStringList{"Achtung: Alle markierten Positionen werden geloescht!\nWirklich loeschen?"});
    // The prompt asked first, then the plug-in agreed, so only one position is left.
    EXPECT_EQ(descriptions(viewOf(first)), QStringList{"Posten 1"});
    EXPECT_TRUE(first->IsModified());
    frame()->showNormal();
    frame()->resize(1100, 680);
    QApplication::processEvents();
    screenshot(frame(), QStringLiteral("project-commands"));
}

TEST_F(ProjectCommands, TheCatalogsBulkChangeWorksOnTheSelection)
{
    CVarnexExeDoc *document = newProject();
    ASSERT_TRUE(document);
    CVarnexExeView *view = viewOf(document);
    // The test catalog numbers its new positions on from a typed number.
    addTyped(document, QStringLiteral("K-1"));
    for (int i = 0; i < 3; ++i)
        frame()->OnCommand(varnexexe::ID_INSERT_COMBINATION);
    select(view, {1, 3});
    control<QAbstractButton>(view, varnexexe::IDC_CHANGE_RANGE_COLOR)->click();
    // Only the selected rows 1 and 3 change, written in capitals by the test catalog; row 2 is
    // left alone.
    EXPECT_EQ(descriptions(view), (QStringList{"Getippt", "POSTEN K-11", "Posten K-21", "POSTEN K-31"}));
    EXPECT_EQ(t.prompt.texts, QStringList());
    // The test catalog has no function change: a program fault.
    control<QAbstractButton>(view, varnexexe::IDC_CHANGE_FUNCTION)->click();
    EXPECT_EQ(t.prompt.texts, QStringList{"Programmfehler: Datei:VarnexExeView, Zeile:1853"});
}

// Strg+A, then a change: the list is refilled once, and the rows of the
// positions that were selected are selected again.
TEST_F(ProjectCommands, WithEverythingSelectedEachChangeRefillsOnceAndKeepsTheSelection)
{
    CVarnexExeDoc *document = newProject();
    ASSERT_TRUE(document);
    CVarnexExeView *view = viewOf(document);
    CColorListCtrl *list = view->PositionList();
    // Catalog positions only, which the test catalog's bulk change takes; it
    // numbers them on from a typed number.
    addTyped(document, QStringLiteral("K-1"));
    for (int i = 0; i < 4; ++i)
        frame()->OnCommand(varnexexe::ID_INSERT_COMBINATION);
    // Marks are cleared and the typed position is deleted, leaving four catalog positions, which
    // the bulk change accepts.
    document->Project().ClearMarks();
    ASSERT_TRUE(document->DeletePosition(0));
    document->RenumberPositions(0);
    document->UpdateViewLists();
    list->selectAll();
    // Copied once here, so the paste case below has positions on the clipboard.
    frame()->OnCommand(varnexexe::ID_EDIT_COPY);

    int refills = 0;
    const QObject counting;  // the count ends with the test, before the window
    // A refill resets the list model, so each reset counts as one refill.
    QObject::connect(list->model(), &QAbstractItemModel::modelReset, &counting, [&refills] { ++refills; });
    struct Case
    {
        const char *change;
        int command;
        int answer;  // of the question the command asks, 0 for none
        qsizetype positionsAfter;
    };
    const Case cases[] = {
        {"Programm/Farbe aendern", varnexexe::IDC_CHANGE_RANGE_COLOR, 0, 4},
        {"Bearbeiten", varnexexe::IDC_EDIT, 0, 4},
        // Paste marks nothing: the marks of the edit, on the same positions, stay.
        {"Einfuegen", varnexexe::ID_EDIT_PASTE, platform::AnswerYes, 8},
        {"Textzeile", varnexexe::ID_ADD_TEXTZEILE, 0, 9},
        {"Loeschen", varnexexe::IDC_DELETE, platform::AnswerYes, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change);
        list->selectAll();
        // All positions are selected again before each change; their count is what must come back
        // marked.
        const qsizetype selected = view->GetMarkedPositions().size();
        if (c.answer)
            t.prompt.script({c.answer});
        refills = 0;
        frame()->OnCommand(c.command);
        EXPECT_EQ(refills, 1);
        ASSERT_EQ(document->Project().GetPositionCount(), c.positionsAfter);
        QList<std::uint32_t> marked;
        QList<int> rows;
        for (int r = 0; r < list->GetItemCount(); ++r) {
            const int position = view->RowPosition(r);
            if (position >= 0 && document->Project().GetPosition(position).Marked) {
                rows.append(r);
                // A position with several rows counts once, because its rows follow each other.
                if (marked.isEmpty() || marked.back() != std::uint32_t(position))
                    marked.append(std::uint32_t(position));
            }
        }
        EXPECT_EQ(view->GetSelectedRows(), rows);
        // After the delete no positions are left, so nothing can be marked.
        EXPECT_EQ(marked.size(), c.positionsAfter ? selected : 0);
    }
    EXPECT_EQ(descriptions(view), QStringList());
}

// The installation's own Titelsumme, Handposten and Textzeile in its plug-in folder.
class ProjectWindowWithSimplePlugIns : public ProjectWindow
{
protected:
    // With `catalog` the catalog plug-in, its catalog and settings too: the
    // whole plug-in folder of the default installation.
    explicit ProjectWindowWithSimplePlugIns(bool catalog = false)
        : ProjectWindow([catalog](Installation &i) {
              const QString from = binaryPath(QStringLiteral("dist/PlugIns/"));
              QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
              while (it.hasNext()) {
                  const QString source = it.next();
                  // The path relative to dist/PlugIns, so subfolders are copied to the same place
                  // in the installation.
                  const QString relative = source.mid(from.size());
                  // Without catalog only the three simple plug-ins are copied.
                  if (!catalog && relative != "Titelsumme.so" && relative != "Handposten.so" &&
                      relative != "Textzeile.so")
                      continue;
                  const QString target = i.path(QStringLiteral("PlugIns/")) + relative;
                  QDir().mkpath(QFileInfo(target).path());
                  EXPECT_TRUE(QFile::copy(source, target)) << relative.toStdString();
                  // QFile::copy keeps the source's permissions; adding owner write lets the copy
                  // be changed or removed later.
                  QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
              }
          })
    {
    }

    // The plug-in's callback as the project window calls it, appending.
    std::intptr_t append(PlugInTyp typ, PlugInCallbackId callback, const CVarnexExeDoc *document)
    {
        // The last argument is the index of the last position, so the callback appends behind it;
        // it is -1 in an empty project.
        return CFunctionRegistry::Instance().CallFunction(std::intptr_t(typ), 1, std::intptr_t(callback), 1,
                                                          document->Project().GetPositionCount() - 1, 0, 0);
    }
    static void type(QDialog &dialog, int id, const QString &text)
    {
        auto *edit = qobject_cast<QLineEdit *>(platform::findControl(&dialog, id));
        // A failed ASSERT returns only from this helper, so the test goes on, with the failure
        // recorded.
        ASSERT_TRUE(edit) << id;
        edit->setText(text);
    }
    static void fillFreePosition(QDialog &d, const QString &quantity, const QString &unit, const QString &text,
                                 const QString &price)
    {
        type(d, handposten::IDC_QUANTITY, quantity);
        type(d, handposten::IDC_UNIT, unit);
        type(d, handposten::IDC_DESCRIPTION, text);
        type(d, handposten::IDC_PRICE, price);
        // Not orderable: the typed price is the price.
        qobject_cast<QAbstractButton *>(platform::findControl(&d, handposten::IDC_ORDERABLE))->click();
        d.accept();
    }
    void appendFreePosition(const CVarnexExeDoc *document, const QString &quantity, const QString &unit,
                            const QString &text, const QString &price)
    {
        // The answer is registered before the call, because the plug-in's dialog blocks inside the
        // call.
        testing_support::onNextDialog([=](QDialog &d) { fillFreePosition(d, quantity, unit, text, price); });
        EXPECT_EQ(append(PlugInTyp::FreePosition, PlugInCallbackId::NewPosition, document), 0);
    }
};

TEST_F(ProjectWindowWithSimplePlugIns, PositionsOfTheThreePlugInsAreNumberedPricedSavedAndReopened)
{
    ASSERT_TRUE(started);
    QStringList loaded;
    for (const PlugInRecord &plugIn : t.app->PlugIns().GetPlugIns())
        loaded << plugIn.Banner;
    // The three plug-ins load in this order.
    EXPECT_EQ(loaded, QStringList({"KVT TitelSumme-PlugIn V1.0", "Textzeile-PlugIn V1.0",
                                   "KVT Handposten-PlugIn V1.0"}));

    frame()->OnCommand(varnexexe::ID_FILE_NEW);
    CVarnexExeDoc *document = activeDocument();
    ASSERT_TRUE(document);
    testing_support::onNextDialog([](QDialog &d) {
        type(d, titelsumme::IDC_TITLE_TEXT, QStringLiteral("Küche"));
        d.accept();
    });
    EXPECT_EQ(append(PlugInTyp::Title, PlugInCallbackId::NewFirstKind, document), 0);
    appendFreePosition(document, "2", "m", "Leitung verlegen", "10");
    appendFreePosition(document, "1.5", "Std.", "Montage", "52.00");
    testing_support::onNextDialog([](QDialog &d) {
        type(d, textzeile::IDC_TEXT, QStringLiteral("Schlitze bauseits"));
        d.accept();
    });
    EXPECT_EQ(append(PlugInTyp::TextLine, PlugInCallbackId::NewPosition, document), 0);
    // The second kind of the title plug-in gives the title sum, 20.00 + 78.00 = 98.00.
    EXPECT_EQ(append(PlugInTyp::Title, PlugInCallbackId::NewSecondKind, document), 0);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(t.prompt.texts, QStringList());

    const QString path = installation.path("Projekte/Kueche.spr");
    t.fileDialogs.answer = path;
    frame()->OnCommand(varnexexe::ID_FILE_SAVE);
    EXPECT_FALSE(document->IsModified());
    frame()->OnCommand(varnexexe::ID_FILE_CLOSE);
    deleteLater();

    CVarnexExeDoc *reopened = openProject(path);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(t.prompt.texts, QStringList());
    const QStringList expected{
        "0|1||Küche||||*",
        "1|1.1|2.00|Leitung verlegen|||10.00|20.00",
        "2|1.2|1.50|Montage|||52.00|78.00",
        "3|||Schlitze bauseits||||",
        "4|||Titelsumme 1:||||98.00*",
    };
    // After reopening, amounts show with two decimals: 2 × 10 = 20.00 and 1.5 × 52 = 78.00.
    EXPECT_EQ(listRows(viewOf(reopened)), expected);
    frame()->showNormal();
    frame()->resize(1100, 500);
    QApplication::processEvents();
    screenshot(frame(), QStringLiteral("project-window-simple-plugins"));
}

// The default installation's four plug-ins, driven through the project window's commands.
class ProjectWindowWithAllPlugIns : public ProjectWindowWithSimplePlugIns
{
protected:
    ProjectWindowWithAllPlugIns() : ProjectWindowWithSimplePlugIns(true) {}

    // Runs a command of the project window while `fill` answers the plug-in's dialog.
    void runWithDialog(int command, const std::function<void(QDialog &)> &fill)
    {
        testing_support::onNextDialog(fill);
        frame()->OnCommand(command);
    }
    static void click(QDialog &dialog, const QString &text)
    {
        // Only visible buttons count. When none matches, the test fails and the dialog is
        // rejected, so the modal loop still ends.
        for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
            if (button->text() == text && button->isVisible()) {
                button->click();
                return;
            }
        ADD_FAILURE() << "no button " << text.toStdString();
        dialog.reject();
    }
    static void selectPositions(CVarnexExeView *view, const QList<int> &positions)
    {
        CColorListCtrl *list = view->PositionList();
        list->clearSelection();
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            list->topLevelItem(row)->setSelected(positions.contains(view->RowPosition(row)));
    }
    void saveAs(CVarnexExeDoc *document, const QString &path)
    {
        t.fileDialogs.answer = path;
        // An empty path makes DoSave ask the file dialog, which gives path.
        document->DoSave(QString());
        EXPECT_FALSE(document->IsModified());
    }
};

TEST_F(ProjectWindowWithAllPlugIns, PositionsAddedThroughTheMenuCopiedPastedDeletedSavedAndReopened)
{
    ASSERT_TRUE(started);
    EXPECT_EQ(t.prompt.texts, QStringList());
    frame()->OnCommand(varnexexe::ID_FILE_NEW);
    CVarnexExeDoc *first = activeDocument();
    ASSERT_TRUE(first);
    // The configurator saves the installation's default combination.
    runWithDialog(varnexexe::ID_ADD_COMBINATION, [](QDialog &d) { click(d, QStringLiteral("Speichern")); });
    runWithDialog(varnexexe::ID_ADD_TITLE, [](QDialog &d) {
        type(d, titelsumme::IDC_TITLE_TEXT, QStringLiteral("Küche"));
        d.accept();
    });
    runWithDialog(varnexexe::ID_ADD_FREE_POSITION, [](QDialog &d) {
        fillFreePosition(d, QStringLiteral("2"), QStringLiteral("m"), QStringLiteral("Leitung verlegen"),
                         QStringLiteral("10"));
    });
    runWithDialog(varnexexe::ID_ADD_TEXTZEILE, [](QDialog &d) {
        type(d, textzeile::IDC_TEXT, QStringLiteral("Schlitze bauseits"));
        d.accept();
    });
    EXPECT_EQ(t.prompt.texts, QStringList());
    const QStringList firstRows = listRows(viewOf(first));
    // The combination takes four rows under position 0, and the blank row in front of the title
    // has no position.
    EXPECT_EQ(firstRows, (QStringList{
        "0|1|1|Kombination 2-fach senkrecht|Linea|reinweiß|5.80|5.80",
        "0|||Rahmen 2-fach senkrecht (LN 1802 WS)|Linea|reinweiß||",
        "0|||1) Leer ||||",
        "0|||2) Leer ||||",
        "-1|||||||",
        "1|2||Küche||||*",
        "2|2.1|2.00|Leitung verlegen|||10.00|20.00",
        "3|||Schlitze bauseits||||",
    }));
    frame()->showNormal();
    frame()->resize(1100, 500);
    QApplication::processEvents();
    screenshot(frame(), QStringLiteral("project-window-all-plugins"));

    // The free position and the text line into a second project window.
    selectPositions(viewOf(first), {2, 3});
    frame()->OnCommand(varnexexe::ID_EDIT_COPY);
    frame()->OnCommand(varnexexe::ID_FILE_NEW);
    CVarnexExeDoc *second = activeDocument();
    ASSERT_TRUE(second && second != first);
    t.prompt.script({platform::AnswerYes});
    // Nothing is selected in the new project, so the paste asks about appending; Yes adds at the
    // end.
    frame()->OnCommand(varnexexe::ID_EDIT_PASTE);
    // The free position goes again, asked and agreed to by its plug-in.
    selectPositions(viewOf(second), {0});
    t.prompt.script({platform::AnswerYes});
    frame()->OnCommand(varnexexe::IDC_DELETE);
    EXPECT_EQ(t.prompt.texts,
              (QStringList{"Keine Position markiert, vor der eingefuegt werden soll !\n\nAm Ende hinzufuegen?",
                           "Achtung: Alle markierten Positionen werden geloescht!\nWirklich loeschen?"}));
    const QStringList secondRows = listRows(viewOf(second));
    EXPECT_EQ(secondRows, QStringList{"0|||Schlitze bauseits||||"});

    saveAs(second, installation.path("Projekte/Zweites.spr"));
    frame()->OnCommand(varnexexe::ID_FILE_CLOSE);
    deleteLater();
    // Closing the second window makes the first project active again.
    ASSERT_EQ(activeDocument(), first);
    saveAs(first, installation.path("Projekte/Erstes.spr"));
    frame()->OnCommand(varnexexe::ID_FILE_CLOSE);
    deleteLater();

    EXPECT_EQ(listRows(viewOf(openProject(installation.path("Projekte/Erstes.spr")))), firstRows);
    EXPECT_EQ(listRows(viewOf(openProject(installation.path("Projekte/Zweites.spr")))), secondRows);
    // Only the two earlier questions are in the list: reopening raised no message.
    EXPECT_EQ(t.prompt.texts.size(), 2);
}

}  // namespace

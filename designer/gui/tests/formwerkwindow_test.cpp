// The designer as a user meets it: start-up on a command line, the main
// frame's dialog bar and the editing view with the mouse.
#include "designerwindow.h"

#include "core/formfile.h"
#include "designer/gui/resourceids.h"
#include "designer/gui/mainframe.h"
#include "platform/gui/templatedialog.h"
#include "platform/testing/testfiles.h"
#include "print/formtemplate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenuBar>
#include <QPlainTextEdit>

using namespace designer_testing;

namespace {

// Other SiteObject fields keep their defaults.
SiteObject textObject(FormRect rect, const char *value)
{
    SiteObject object;
    object.Rect = rect;
    object.Value = QString::fromUtf8(value);
    return object;
}

}  // namespace

TEST(FormwerkCommandLine, TheFirstArgumentIsTheFormAndOptionsOpenNothing)
{
    // Only the first argument can be the form. An argument that is exactly "-p" or "/p", in any
    // place, leaves the path empty; "/p/form.tp1" and "/pt" only start with "/p" and count as
    // paths.
    const struct
    {
        QStringList arguments;
        QString path;
    } cases[] = {
        {{}, ""},
        {{"/home/anna/Mein Formular.tp1"}, "/home/anna/Mein Formular.tp1"},
        {{"form.tp1", "zweites.tp1"}, "form.tp1"},
        {{"-p", "form.tp1"}, ""},
        {{"form.tp1", "-p"}, ""},
        // "/p" asks to print, as "-p" does; any other path is a form.
        {{"/p", "/home/anna/form.tp1"}, ""},
        {{"/p/form.tp1"}, "/p/form.tp1"},
        {{"/pt"}, "/pt"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CFormwerkApp::CommandLinePath(c.arguments), c.path) << c.arguments.join(' ').toStdString();
}

using FormwerkStart = DesignerWindowTest;

TEST_F(FormwerkStart, OpensExactlyTheFormOnAPathWithBlanks)
{
    const QString file = path("Angebot mit Leerzeichen.tp1");
    // The full fixture is copied under a name with blanks, so the whole argument must be taken as
    // one path.
    ASSERT_TRUE(QFile::copy(testing_support::sourcePath("core/tests/data/full.tp1"), file));
    ASSERT_TRUE(app.InitInstance({file}));
    EXPECT_TRUE(prompt.texts.isEmpty());
    ASSERT_NE(doc(), nullptr);
    EXPECT_EQ(doc()->GetPathName(), file);
    EXPECT_EQ(doc()->GetTitle(), "Angebot mit Leerzeichen.tp1");
    EXPECT_FALSE(doc()->IsModified());
    // The opened file goes first in the recent-file list.
    EXPECT_EQ(app.Documents().RecentFiles().Entries().value(0), file);
    EXPECT_EQ(app.MainFrame()->menuBar()->actions().size(), 6);  // menu 129: File Edit View Window Settings ?
}

TEST_F(FormwerkStart, AMissingFileBecomesANewFormUnderItsPath)
{
    const QString file = path("neu/Formular.tp1");
    QDir().mkpath(path("neu"));
    // The message is answered OK, and the start goes on with a new form under the given path. The
    // folder made above lets DoFileSave write there.
    prompt.script({platform::AnswerOk});
    ASSERT_TRUE(app.InitInstance({file}));
    EXPECT_EQ(prompt.texts, QStringList{"Cant find file: '" + file + "'!\nNew default file is opened."});
    ASSERT_NE(doc(), nullptr);
    EXPECT_EQ(doc()->GetPathName(), file);
    EXPECT_TRUE(doc()->IsModified());
    EXPECT_EQ(app.Documents().RecentFiles().Entries().value(0), file);
    ASSERT_TRUE(doc()->DoFileSave());
    EXPECT_TRUE(QFileInfo(file).isFile());
}

TEST_F(FormwerkStart, WithoutAPathOrWithAnOptionNoFormOpens)
{
    const QString file = path("form.tp1");
    ASSERT_TRUE(app.InitInstance({"/p", file}));
    // With "/p", no document opens and the frame shows the three-menu bar instead of the six of an
    // open form.
    EXPECT_TRUE(app.Documents().Documents().empty());
    EXPECT_TRUE(prompt.texts.isEmpty());
    EXPECT_EQ(app.MainFrame()->menuBar()->actions().size(), 3);  // menu 128: File View ?
}

TEST_F(FormwerkStart, ADeclinedFormEndsTheStart)
{
    const QString file = path("fremd.tp1");
    ASSERT_TRUE(testing_support::writeFile(file, QByteArray("\xFF\xFE", 2) + QString("[GENERAL]\r\nID=Base280404\r\n").toUtf8()));
    // Answering No to the ID question makes InitInstance fail.
    prompt.script({platform::AnswerNo});
    EXPECT_FALSE(app.InitInstance({file}));
    EXPECT_EQ(prompt.texts, QStringList{"Template has false ID!\nOpen?"});
}

using FormwerkView = DesignerWindowTest;

TEST_F(FormwerkView, AnA4PageIs806By1140PixelsAtZoomOne)
{
    ASSERT_TRUE(startOnNewForm());
    // Every pixel size below assumes 96 logical dots per inch.
    ASSERT_EQ(view()->logicalDpiX(), 96);
    EXPECT_EQ(view()->size(), QSize(806, 1140));

    // "+" zooms every open form and its views follow.
    formwerk::CMainFrame *frame = app.MainFrame();
    frame->DialogBarButton(formwerkid::IDC_ZOOM_IN)->click();
    EXPECT_DOUBLE_EQ(doc()->Zoom(), 1.1);
    // 806 and 1140 times 1.1 round to 887 and 1254.
    EXPECT_EQ(view()->size(), QSize(887, 1254));
    frame->DialogBarButton(formwerkid::IDC_ZOOM_OUT)->click();
    EXPECT_EQ(view()->size(), QSize(806, 1140));
    // Twenty presses go past the lower end, and the zoom stays at 0.1.
    for (int i = 0; i < 20; ++i)
        frame->DialogBarButton(formwerkid::IDC_ZOOM_OUT)->click();
    EXPECT_DOUBLE_EQ(doc()->Zoom(), 0.1);
}

TEST_F(FormwerkView, APlainClickChangesNothingAndADragMovesByItsDistance)
{
    ASSERT_TRUE(startOnNewForm());
    doc()->Form().Site1Objects = {textObject({200, 1000, 600, 1100}, "#DATE#")};
    doc()->UpdateAllViews();
    // Pixel (100, 400) must lie on the object for the clicks below to mean anything.
    ASSERT_TRUE(view()->HitTest({100, 400}));

    click(view(), {100, 400});
    EXPECT_EQ(doc()->Form().Site1Objects[0].Rect, (FormRect{200, 1000, 600, 1100}));
    // A press and release without movement leaves the form unmodified.
    EXPECT_FALSE(doc()->IsModified());

    drag(view(), {100, 400}, {196, 496});  // 96 pixels are 250 tenths of a millimetre
    EXPECT_EQ(doc()->Form().Site1Objects[0].Rect, (FormRect{450, 1250, 850, 1350}));
    EXPECT_TRUE(doc()->IsModified());

    app.MainFrame()->DialogBarButton(formwerkid::IDC_MODE_SIZE)->click();
    EXPECT_EQ(app.State().Mode, EditMode::Size);
    // The result is the bottom-right corner (850, 1350) moved by 500 and 250 tenths to (350,
    // 1100). That point lies past the top-left (450, 1250), so the edges are sorted again.
    drag(view(), {200, 500}, {8, 404});  // past the top-left corner
    EXPECT_EQ(doc()->Form().Site1Objects[0].Rect, (FormRect{350, 1100, 450, 1250}));
}

TEST_F(FormwerkView, ResizingAWorkAreaGivesTheOtherPageItsWidth)
{
    ASSERT_TRUE(startOnNewForm());
    const FormRect following = doc()->Form().WorkAreaSite2;
    // Moving the first page's work area leaves the other as it is.
    drag(view(), {200, 500}, {296, 500});
    EXPECT_EQ(doc()->Form().WorkAreaSite1, (FormRect{450, 1000, 2150, 2770}));
    EXPECT_EQ(doc()->Form().WorkAreaSite2, following);

    app.MainFrame()->DialogBarButton(formwerkid::IDC_MODE_SIZE)->click();
    // The size drag pulls the right edge back 250 to 1900. The other page's work area keeps its
    // left 200 and takes the new width 1450, ending at 1650.
    drag(view(), {300, 500}, {204, 500});
    EXPECT_EQ(doc()->Form().WorkAreaSite1, (FormRect{450, 1000, 1900, 2770}));
    EXPECT_EQ(doc()->Form().WorkAreaSite2, (FormRect{200, 500, 1650, 2770}));
}

TEST_F(FormwerkView, FollowedSitesShowsTheFollowingPagesObjectsInEveryForm)
{
    ASSERT_TRUE(startOnNewForm());
    doc()->Form().Site2Objects = {textObject({0, 0, 1000, 100}, "Seite #PAGE_NR#")};
    // Objects of the following page are not hit on the first page, where the work area under (100,
    // 400) is number 1.
    EXPECT_FALSE(view()->HitTest({10, 10}));
    EXPECT_EQ(view()->WorkAreaHitTest({100, 400}), 1);

    app.MainFrame()->DialogBarButton(formwerkid::IDC_FOLLOWED_SITES)->click();
    EXPECT_EQ(app.State().Page, DisplayedPage::Following);
    // HitTest gives the index of the object hit, 0 here. Work area 2 spans 500 to 2770 tenths
    // down, so pixel y 200, about 520 tenths, lies in it and y 10 does not.
    EXPECT_EQ(view()->HitTest({10, 10}), 0u);
    EXPECT_EQ(view()->WorkAreaHitTest({100, 200}), 2);
    EXPECT_EQ(view()->WorkAreaHitTest({100, 10}), 0);
}

TEST_F(FormwerkView, DeleteRemovesEveryObjectUnderTheClick)
{
    ASSERT_TRUE(startOnNewForm());
    doc()->Form().Site1Objects = {textObject({0, 0, 500, 500}, "a"), textObject({100, 100, 600, 600}, "b"),
                                  textObject({1000, 0, 1200, 100}, "c")};
    app.MainFrame()->DialogBarButton(formwerkid::IDC_MODE_DELETE)->click();
    // Pixel (100, 100) is about 260 tenths on each axis, inside "a" and "b" but not "c", and one
    // click removes both.
    click(view(), {100, 100});
    ASSERT_EQ(doc()->Form().Site1Objects.size(), 1u);
    EXPECT_EQ(doc()->Form().Site1Objects[0].Value, "c");
    EXPECT_TRUE(doc()->IsModified());
}

TEST_F(FormwerkView, NewAddsAnObjectAtTheClickEvenOverAnother)
{
    ASSERT_TRUE(startOnNewForm());
    doc()->Form().Site1Objects = {textObject({0, 0, 500, 500}, "a")};
    app.State().DefaultFont.lfHeight = 14;
    app.MainFrame()->DialogBarButton(formwerkid::IDC_MODE_NEW)->click();
    // The type dialog is answered with the picture button.
    onNextDialog([](QDialog *dialog) { clickButton(dialog, formwerkid::IDC_TYPE_PICTURE); });
    // Pixel (96, 96) is 250 tenths. The new object is placed there, 400 wide and 100 high, over
    // "a", which is not moved.
    click(view(), {96, 96});
    ASSERT_EQ(doc()->Form().Site1Objects.size(), 2u);
    const SiteObject &made = doc()->Form().Site1Objects[1];
    EXPECT_EQ(made.Rect, (FormRect{250, 250, 650, 350}));
    EXPECT_TRUE(made.IsPicture);
    EXPECT_EQ(made.Value, "New field");
    // The font comes from the application state's default font.
    EXPECT_EQ(made.Font.lfHeight, 14);
    EXPECT_EQ(doc()->Form().Site1Objects[0].Rect, (FormRect{0, 0, 500, 500}));

    // Cancel adds nothing.
    onNextDialog([](QDialog *dialog) { dialog->reject(); });
    click(view(), {300, 96});
    EXPECT_EQ(doc()->Form().Site1Objects.size(), 2u);
}

TEST_F(FormwerkView, ContentsModeEditsTheTextThroughItsDialog)
{
    ASSERT_TRUE(startOnNewForm());
    doc()->Form().Site1Objects = {textObject({0, 0, 500, 500}, "Angebot")};
    app.MainFrame()->DialogBarButton(formwerkid::IDC_MODE_CONTENTS)->click();
    onNextDialog([](QDialog *dialog) {
        auto *edit = platform::findControl(dialog, formwerkid::IDC_CONTENTS);
        ASSERT_NE(edit, nullptr);
        static_cast<QPlainTextEdit *>(edit)->setPlainText("Angebot\nNr. #PROJECT_NR#");
        dialog->accept();
    });
    click(view(), {10, 10});
    // The line break typed in the dialog is stored as "#BR#".
    EXPECT_EQ(doc()->Form().Site1Objects[0].Value, "Angebot#BR#Nr. #PROJECT_NR#");
    EXPECT_TRUE(doc()->IsModified());
}

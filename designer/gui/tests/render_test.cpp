// Offscreen pictures of the designer with a form and of its dialogs, written
// below the build folder (designer-screens/) for a look by eye; the checks
// pin what must show, and the layout audit finds cut captions and texts and
// touching controls in the dialogs at their default size.
#include "designerwindow.h"

#include "designer/gui/aboutdlg.h"
#include "designer/gui/dlgcontents.h"
#include "designer/gui/dlgkeys.h"
#include "designer/gui/dlgobjecttype.h"
#include "designer/gui/dlgpicture.h"
#include "designer/gui/resourceids.h"
#include "designer/gui/dlgpagesettings.h"
#include "designer/gui/dlgworkarea.h"
#include "designer/gui/dlgworkareacolumns.h"
#include "designer/gui/dlgworkarearows.h"
#include "designer/gui/mainframe.h"
#include "platform/gui/testing/layoutaudit.h"
#include "platform/testing/testfiles.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTabWidget>
#include <QToolBar>

using namespace designer_testing;

namespace {

// Writes the widget's current picture to designer-screens below the build folder as the name plus
// .png. mkpath makes the folder first and does nothing when it already exists, so every test may
// call this in any order.
void keep(QWidget *widget, const QString &name)
{
    const QString folder = testing_support::binaryPath("designer-screens");
    QDir().mkpath(folder);
    widget->grab().save(folder + u'/' + name + QStringLiteral(".png"));
}

// Keeps the picture of `window` and audits it, or the part of it shown on `page`.
void look(QWidget *window, const QString &name, const QWidget *page = nullptr)
{
    // Pending events are handled first, so layouts and paints queued by show(), resize() or a tab
    // change reach both the picture and the audit.
    QCoreApplication::processEvents();
    keep(window, name);
    // Every problem the audit finds becomes one line of a single string that must be empty, so a
    // failure prints each problem followed by the picture's name. With a page given, only that
    // widget is audited, but the whole window is still kept as a picture.
    EXPECT_EQ(testing_support::layoutProblems(page ? page : window).join(u'\n').toStdString(), "") << name.toStdString();
}

// Only the rectangle, value and picture flag are set; every other field keeps its default. A
// picture object carries its file path as its value.
SiteObject object(FormRect rect, const QString &value, bool picture = false)
{
    SiteObject o;
    o.Rect = rect;
    o.Value = value;
    o.IsPicture = picture;
    return o;
}

}  // namespace

using DesignerRender = DesignerWindowTest;

TEST_F(DesignerRender, AFormWithTextsPicturesAndTheWorkArea)
{
    ASSERT_TRUE(startOnNewForm("Angebot.tp1"));
    // A green 120 by 60 logo with a yellow band from (20, 15) to (100, 45) gives the view a colour
    // that can only come from the picture itself.
    QImage logo(120, 60, QImage::Format_RGB32);
    logo.fill(QColor(0, 120, 60));
    QPainter(&logo).fillRect(20, 15, 80, 30, Qt::yellow);
    ASSERT_TRUE(logo.save(path("logo.png")));

    // lfHeight counts points and a weight of 700 is bold.
    SiteObject heading = object({200, 150, 1200, 300}, "Angebot Nr. #PROJECT_NR#");
    heading.Font.lfHeight = 16;
    heading.Font.lfWeight = 700;
    // fehlt.png is never written, so the view also has to draw a picture object whose file is
    // missing.
    doc()->Form().Site1Objects = {
        heading,
        object({200, 400, 900, 800}, "#CUSTOMER_ADDRESS#"),
        object({1300, 150, 1900, 450}, path("logo.png"), true),
        object({1300, 500, 1900, 700}, path("fehlt.png"), true),
        object({1300, 800, 1900, 900}, "Datum: #DATE#"),
    };
    // The objects are assigned to the form directly, so the views are told to redraw before the
    // picture is taken.
    doc()->UpdateAllViews();
    app.MainFrame()->resize(1100, 900);
    QToolBar *bar = app.MainFrame()->DialogBar();
    // Only the dialog bar's first widget is audited. The picture still shows the whole main frame.
    look(app.MainFrame(), "designer-form", bar->widgetForAction(bar->actions().value(0)));

    // A 2100 by 2970 page at 96 dpi and zoom 1 is trunc(806.4) by trunc(1140.48), that is 806 by
    // 1140 pixels, so x 805 and y 1139 are its last column and row.
    const QImage page = view()->grab().toImage();
    // The page's right and bottom edges, the work area's colour, the picture's own pixels.
    EXPECT_EQ(page.pixelColor(805, 600), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(400, 1139), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(400, 800), CFormwerkView::WorkAreaColor);
    // The logo object spans 1300 to 1900 by 150 to 450 tenths, which is pixels 499 to 729 by 57 to
    // 172. The point (600, 90) lies on its yellow band.
    EXPECT_EQ(page.pixelColor(600, 90), QColor(Qt::yellow));
}

TEST_F(DesignerRender, TheDefaultInstallationsOffer)
{
    const QString file = path("Angebot.tp1");
    // The shipped template is copied into the test's folder, so the designer opens, and may
    // change, only the copy.
    ASSERT_TRUE(QFile::copy(testing_support::binaryPath("dist/Templates/de/Angebot.tp1"), file));
    ASSERT_TRUE(app.InitInstance({file}));
    EXPECT_TRUE(prompt.texts.isEmpty());
    ASSERT_NE(doc(), nullptr);
    EXPECT_FALSE(doc()->Form().Site1Objects.empty());
    EXPECT_FALSE(doc()->Form().Columns.empty());
    app.MainFrame()->resize(1100, 1000);
    // Only a picture is kept here. There is no layout audit.
    keep(app.MainFrame(), "designer-default-offer");
}

TEST_F(DesignerRender, PicturesAreFoundInTheFormsFolderAsPrintingFindsThem)
{
    ASSERT_TRUE(startOnNewForm());
    QImage logo(10, 10, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(path("logo.png")));
    doc()->Form().Site1Objects = {object({0, 0, 500, 500}, "logo.png", true),
                                  object({600, 0, 1100, 500}, "C:\\Vorlagen\\logo.png", true),
                                  object({1200, 0, 1700, 500}, "anderes.png", true)};
    doc()->UpdateAllViews();
    const QImage page = view()->grab().toImage();
    // At zoom 1 the first object covers pixels 0 to 192 and the second 230 to 422, so both points
    // fall inside. Both show the red file: the second is found by its file name, even though its
    // Windows folder does not exist.
    EXPECT_EQ(page.pixelColor(90, 90), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(320, 90), QColor(Qt::red));
    // The third object covers pixels 460 to 652, and anderes.png was never written.
    EXPECT_EQ(page.pixelColor(550, 150), QColor(Qt::white));  // "No picture loaded" on white
}

TEST_F(DesignerRender, TheFollowingPagesAtHalfSizeAndTheEmptyFrame)
{
    ASSERT_TRUE(startOnNewForm());
    doc()->Form().Site2Objects = {object({200, 100, 1900, 400}, "Seite #PAGE_NR# von #PAGE_COUNT#")};
    doc()->Form().Site2Objects[0].Font.lfHeight = 24;
    // Switches the view to the following pages, whose objects are Site2Objects.
    app.MainFrame()->DialogBarButton(formwerkid::IDC_FOLLOWED_SITES)->click();
    // Each click steps the zoom down a tenth: five steps take 1.0 to 0.5, halving 806 by 1140 to
    // 403 by 570.
    for (int i = 0; i < 5; ++i)
        app.MainFrame()->DialogBarButton(formwerkid::IDC_ZOOM_OUT)->click();
    EXPECT_EQ(view()->size(), QSize(403, 570));
    app.MainFrame()->resize(1000, 700);
    keep(app.MainFrame(), "designer-following-half");
    // The following pages' work area starts at 50 mm: 96 pixels at half size.
    const QImage page = view()->grab().toImage();
    EXPECT_EQ(page.pixelColor(200, 100), CFormwerkView::WorkAreaColor);
    EXPECT_EQ(page.pixelColor(200, 90), QColor(Qt::white));

    app.Documents().CloseAllDocuments();
    // Closed windows are deleted through deferred deletes, so those events are delivered before
    // the empty frame is pictured.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    keep(app.MainFrame(), "designer-empty");
}

TEST_F(DesignerRender, TheDialogs)
{
    ASSERT_TRUE(startOnNewForm());
    // Three columns give the work-area dialog's columns page a list to show.
    doc()->Form().Columns = {{0, 0, 500}, {0, 0, 700}, {1, 0, 0}};

    LogFont font;
    CDlgPageSettings page(font);
    page.Width = 2100;
    page.Height = 2970;
    page.show();
    look(&page, "dialog-page-settings");

    SiteObject text = object({0, 0, 100, 100}, "Angebot #PROJECT_NR#");
    text.Font.lfHeight = 14;
    text.Font.lfWeight = 700;
    text.Font.lfUnderline = 1;
    text.Font.lfItalic = 1;
    CDlgContents contents(text);
    contents.show();
    look(&contents, "dialog-contents");

    CDlgKeys keys;
    keys.show();
    look(&keys, "dialog-keys");

    CDlgObjectType type;
    type.show();
    look(&type, "dialog-object-type");

    // The path only has to look like a picture file. Nothing reads it.
    CDlgPicture picture(object({0, 0, 100, 100}, "/home/anna/Bilder/logo.png", true));
    picture.show();
    look(&picture, "dialog-picture");

    CAboutDlg about;
    about.show();
    look(&about, "dialog-about");

    CDlgWorkarea workarea(doc()->Form().Columns, doc()->Form().Rows, 1700, font);
    workarea.show();
    look(&workarea, "dialog-workarea-columns");
    // The same window is audited twice under one name: first whole, then only its columns page.
    // The second picture replaces the first.
    look(&workarea, "dialog-workarea-columns", workarea.ColumnsPage());
    // Switching to the second tab brings up the rows page, which look() lays out through
    // processEvents before it is pictured and audited.
    workarea.Tabs()->setCurrentIndex(1);
    look(&workarea, "dialog-workarea-rows", workarea.RowsPage());
}

// An offscreen user opens a form, drags an object, changes a column width in
// the work-area dialog and saves; the main program's print of a project
// through that form shows both changes.
#include "designerwindow.h"

#include "core/formfile.h"
#include "designer/gui/dlgworkareacolumns.h"
#include "designer/gui/mainframe.h"
#include "designer/gui/resourceids.h"
#include "platform/gui/colorlistctrl.h"
#include "print/formtemplate.h"
#include "print/pagelayout.h"
#include "print/recordingcanvas.h"
#include "print/testing/layoutfixture.h"
#include "print/testing/printfixture.h"

#include <QLineEdit>

using namespace designer_testing;

namespace {

struct Printed
{
    QPoint heading;
    QPoint priceHeader;
};

// Page 1 of a one-position project printed through the form, at 254 dpi
// (a pixel is a tenth of a millimetre): where the heading and the price column's header stand.
Printed printThrough(const QString &formFile)
{
    CFormTemplate form;
    EXPECT_TRUE(form.Read(formFile));
    print_fixture::Settings settings;
    CProjectData project;
    CPlaceholderReplacer replacer(project, settings.prices, settings.general);
    CPageLayout layout(form, replacer, QFileInfo(formFile).absolutePath() + u'/');
    layout.Data().Form.PriceMode = PRICEMODE_SELLING;
    CRecordingCanvas canvas(254);
    PrintLine line = CPageLayout::KindLine(3, 1);
    line.PosNr = "1";
    line.PosDescription = "Steckdose";
    line.PosGPrice = "12.50";
    layout.Layout(canvas, {line}, {}, 12.5, 19);
    canvas.Clear();
    layout.PrintPage(canvas, 1);
    Printed printed;
    for (const CRecordingCanvas::Text &text : canvas.Texts) {
        if (text.text == "Angebot")
            printed.heading = {text.x, text.y};
        if (text.text == "Preis")
            printed.priceHeader = {text.x, text.y};
    }
    return printed;
}

}  // namespace

using PrintedForm = DesignerWindowTest;

TEST_F(PrintedForm, ADragAndAColumnWidthReachTheMainProgramsPrint)
{
    FormLayout start = layout_fixture::basicForm();
    SiteObject heading = layout_fixture::textObject({200, 100, 1000, 200}, "Angebot");
    start.Site1Objects = {heading};
    const QString file = path("Angebot Kunde Maier.tp1");
    ASSERT_TRUE(FormFile::Save(file, start));
    const Printed before = printThrough(file);
    ASSERT_FALSE(before.heading.isNull());
    ASSERT_FALSE(before.priceHeader.isNull());

    ASSERT_TRUE(app.InitInstance({file}));
    ASSERT_NE(view(), nullptr);
    // 96 pixels at 96 dpi are 250 tenths of a millimetre.
    drag(view(), {100, 50}, {196, 146});
    onNextDialog([](QDialog *dialog) {
        auto *page = dialog->findChild<CDlgWorkareaColumns *>();
        auto *list = qobject_cast<CColorListCtrl *>(platform::findControl(page, formwerkid::IDC_COLUMN_LIST));
        list->setCurrentItem(list->topLevelItem(1));
        qobject_cast<QLineEdit *>(platform::findControl(page, formwerkid::IDC_COLUMN_WIDTH))->setText("40");
        clickButton(page, formwerkid::IDC_REPLACE);
        dialog->reject();  // the close box
    });
    ASSERT_TRUE(app.MainFrame()->OnCommand(formwerkid::IDC_WORKAREA));
    ASSERT_TRUE(app.MainFrame()->OnCommand(formwerkid::ID_FILE_SAVE));
    EXPECT_FALSE(doc()->IsModified());
    EXPECT_TRUE(prompt.texts.isEmpty());

    const Printed after = printThrough(file);
    EXPECT_EQ(after.heading - before.heading, QPoint(250, 250));
    // The text column lost 10 mm, so the right-aligned price header moved left by as much.
    EXPECT_EQ(after.priceHeader - before.priceHeader, QPoint(-100, 0));
}

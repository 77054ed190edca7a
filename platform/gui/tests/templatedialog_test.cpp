/*
 * Tests the conversion of dialog-template units to pixels, and the TemplateDialog that builds a Qt
 * dialog from a template in a ResourceModule. DialogUnits holds a horizontal and a vertical base
 * unit, taken from a font or given directly, and scales template coordinates with mulDiv: x by the
 * horizontal unit over 4 and y by the vertical unit over 8. TemplateDialog places each control at
 * its converted rectangle, gives it its template id for control() and controlId(), and takes the
 * title, font, texts, styles and grouping from the template. Later tests run dialogs modally and
 * render one plain and one coloured dialog.
 */
#include "platform/gui/colorbutton.h"
#include "platform/gui/colorindicator.h"
#include "platform/gui/colorlistctrl.h"
#include "platform/gui/colorscheme.h"
#include "platform/gui/flatcombobox.h"
#include "platform/gui/templatedialog.h"
#include "platform/gui/tests/guitestids.h"
#include "platform/resourcemodule.h"
#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using platform::DialogUnits;
using platform::TemplateDialog;

TEST(DialogUnits, MulDivRoundsHalvesAwayFromZero)
{
    // mulDiv(a, b, c) rounds a·b/c to the nearest integer; 10·6/4 is exactly 15.
    EXPECT_EQ(platform::mulDiv(10, 6, 4), 15);
    EXPECT_EQ(platform::mulDiv(18, 13, 8), 29);   // 29.25
    EXPECT_EQ(platform::mulDiv(5, 13, 8), 8);     // 8.125
    EXPECT_EQ(platform::mulDiv(3, 13, 8), 5);     // 4.875
    EXPECT_EQ(platform::mulDiv(1, 6, 4), 2);      // 1.5 rounds up
    EXPECT_EQ(platform::mulDiv(-1, 6, 4), -2);    // -1.5 rounds away from zero
    // A zero divisor gives 0.
    EXPECT_EQ(platform::mulDiv(7, 3, 0), 0);
}

TEST(DialogUnits, TemplateCoordinatesScaleByTheBaseUnits)
{
    const DialogUnits u(6, 13);  // "MS Shell Dlg" 8 on a 96 dpi screen
    // Each value goes through mulDiv: 10·6/4 = 15, 18·13/8 = 29.25 → 29, 40·6/4 = 60 and 8·13/8 =
    // 13.
    EXPECT_EQ(u.toPixels(10, 18, 40, 8), QRect(15, 29, 60, 13));
    // 195·6/4 = 292.5 rounds up to 293, 110·13/8 = 178.75 to 179, and 14·13/8 = 22.75 to 23.
    EXPECT_EQ(u.toPixels(195, 110, 50, 14), QRect(293, 179, 75, 23));

    // From a font: a quarter of the average character width, an eighth of the height.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    const DialogUnits f(font);
    const QFontMetrics fm(font);
    // The vertical base is the font's full height; the horizontal one is only bounded, since the
    // average width depends on the font actually found.
    EXPECT_EQ(f.baseY(), fm.height());
    EXPECT_GE(f.baseX(), 4);
    EXPECT_LE(f.baseX(), 8);
}

class TemplateDialogTest : public ::testing::Test
{
protected:
    // Each test gets its own ResourceModule holding the test templates.
    platform::ResourceModule module{QStringLiteral("GuiTest")};
};

TEST_F(TemplateDialogTest, ControlsStandAtTheirTemplatePlacesWithTheirIds)
{
    TemplateDialog dialog(module, guitest::IDD_PROJECT_DATA);
    ASSERT_TRUE(dialog.hasTemplate());
    EXPECT_EQ(dialog.windowTitle(), u"Projektdaten");
    EXPECT_EQ(dialog.font().family(), u"Liberation Sans");
    EXPECT_EQ(dialog.font().pointSize(), 8);
    const DialogUnits &u = dialog.units();
    // The dialog's size is its template size of 250 x 150 units, converted like any control.
    EXPECT_EQ(dialog.size(), QSize(u.toPixelsX(250), u.toPixelsY(150)));

    struct Expect
    {
        int id;
        const char *className;
        int x, y, cx, cy;
    };
    const Expect expected[] = {
        {guitest::IDC_NAME, "QLineEdit", 55, 16, 110, 12},     {guitest::IDC_CITY, "QLineEdit", 55, 32, 110, 12},
        {guitest::IDC_VK1, "QRadioButton", 10, 70, 40, 10},    {guitest::IDC_WITH_VAT, "QCheckBox", 10, 84, 100, 10},
        {guitest::IDC_LIST, "CColorListCtrl", 180, 5, 65, 60}, {guitest::IDC_LAMP, "CColorIndicator", 180, 70, 10, 10},
        {guitest::IDOK, "CColorButton", 195, 110, 50, 14},     {guitest::IDCANCEL, "CColorButton", 195, 128, 50, 14},
    };
    for (const Expect &e : expected) {
        QWidget *w = dialog.control(e.id);
        ASSERT_TRUE(w) << e.id;
        // The widget class shows which widget each template control type was mapped to.
        EXPECT_STREQ(w->metaObject()->className(), e.className) << e.id;
        EXPECT_EQ(w->geometry(), u.toPixels(e.x, e.y, e.cx, e.cy)) << e.id;
        // controlId gives back the id each control was created with.
        EXPECT_EQ(platform::controlId(w), e.id);
    }
    // A combo box is as high as its closed field; the template's height is its list's.
    auto *combo = dialog.control<CFlatComboBox>(guitest::IDC_COMBO);
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->geometry().topLeft(), u.toPixels(10, 112, 0, 0).topLeft());
    EXPECT_EQ(combo->width(), u.toPixelsX(100));
    // The combo keeps its template x, y and width, but its height is the closed field's size hint,
    // not the template's height.
    EXPECT_EQ(combo->height(), combo->sizeHint().height());
    // A picture takes its bitmap's size.
    auto *picture = dialog.control<QLabel>(guitest::IDC_PICTURE);
    ASSERT_TRUE(picture);
    // A picture control is sized by its bitmap, 20 x 20 here, not by the template.
    EXPECT_EQ(picture->size(), QSize(20, 20));
    // An id not in the template gives null.
    EXPECT_FALSE(dialog.control(9999));
    EXPECT_EQ(dialog.control<QLineEdit>(guitest::IDC_NAME)->text(), u"Muster GmbH");
    // The disabled state, like the initial text above and the default and owner-drawn flags below,
    // comes from the template.
    EXPECT_FALSE(dialog.control(guitest::IDC_SETTINGS)->isEnabled());
    EXPECT_TRUE(dialog.control<CColorButton>(guitest::IDOK)->isDefault());
    EXPECT_TRUE(dialog.control<CColorButton>(guitest::IDOK)->IsOwnerDraw());
}

TEST_F(TemplateDialogTest, StaticTextsGroupsAndNumbersBehaveAsInTheTemplate)
{
    TemplateDialog dialog(module, guitest::IDD_PROJECT_DATA);
    // The static text "&Name:" leads to the edit after it.
    const auto labels = dialog.findChildren<QLabel *>();
    const auto name = std::find_if(labels.begin(), labels.end(), [](QLabel *l) { return l->text() == u"&Name:"; });
    ASSERT_NE(name, labels.end());
    EXPECT_EQ((*name)->buddy(), dialog.control(guitest::IDC_NAME));
    // The group box lies behind the controls drawn over it.
    auto *group = dialog.findChild<QGroupBox *>();
    ASSERT_TRUE(group);
    // The first direct child is lowest in the stacking order, so the group box is drawn beneath
    // the controls over it.
    EXPECT_EQ(dialog.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).first(), group);
    // Radio buttons are exclusive within their group only.
    auto *vk1 = dialog.control<QRadioButton>(guitest::IDC_VK1);
    auto *vk2 = dialog.control<QRadioButton>(guitest::IDC_VK2);
    auto *list = dialog.control<QRadioButton>(guitest::IDC_LIST_PRICE);
    vk1->setChecked(true);
    list->setChecked(true);
    // vk1 and vk2 share a group, while the list-price button is in another. Checking vk2 clears
    // vk1 but leaves list price checked.
    vk2->setChecked(true);
    EXPECT_FALSE(vk1->isChecked());
    EXPECT_TRUE(list->isChecked());
    // "number" takes digits only.
    auto *ort = dialog.control<QLineEdit>(guitest::IDC_CITY);
    QString text = QStringLiteral("12a");
    int pos = 0;
    // The "number" style installs a validator that refuses "12a".
    EXPECT_NE(ort->validator()->validate(text, pos), QValidator::Acceptable);
}

int runAndPress(TemplateDialog &dialog, std::function<void()> action)
{
    // With the dialog as context object, the action runs inside exec's event loop once the dialog
    // is up; exec then returns the dialog's result.
    QTimer::singleShot(0, &dialog, std::move(action));
    return dialog.exec();
}

TEST_F(TemplateDialogTest, OkAndCancelEndTheDialogWithOneAndTwo)
{
    TemplateDialog a(module, guitest::IDD_PROJECT_DATA);
    EXPECT_EQ(runAndPress(a, [&] { a.control<CColorButton>(guitest::IDOK)->click(); }), 1);
    TemplateDialog b(module, guitest::IDD_PROJECT_DATA);
    EXPECT_EQ(runAndPress(b, [&] { b.control<CColorButton>(guitest::IDCANCEL)->click(); }), 2);
    TemplateDialog c(module, guitest::IDD_PROJECT_DATA);
    // Escape ends the dialog with 2, like Cancel.
    EXPECT_EQ(runAndPress(c,
                          [&] {
                              QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                              QApplication::sendEvent(&c, &esc);
                          }),
              2);
}

TEST_F(TemplateDialogTest, UnknownTemplateGivesAnEmptyDialog)
{
    // An id for which the module has no template.
    TemplateDialog dialog(module, 4711);
    EXPECT_FALSE(dialog.hasTemplate());
    // Without a template, no controls are created.
    EXPECT_TRUE(dialog.findChildren<QWidget *>().isEmpty());
}

TEST_F(TemplateDialogTest, ScreenshotsForTheEye)
{
    // Saved for a person to judge German texts, alignment and colours.
    TemplateDialog plain(module, guitest::IDD_PROJECT_DATA);
    plain.control<CColorListCtrl>(guitest::IDC_LIST)->InsertColumn(0, QStringLiteral("Pos."), 40);
    plain.control<CColorListCtrl>(guitest::IDC_LIST)->InsertColumn(1, QStringLiteral("Text"), 60);
    plain.control<CColorIndicator>(guitest::IDC_LAMP)->Set(0x000000, 0x00C000, CColorIndicator::Ellipse);
    EXPECT_TRUE(plain.grab().save(QStringLiteral("/tmp/varnex_template_dialog.png")));

    ASSERT_TRUE(module.loadLanguageBundle(testing_support::binaryPath("platform/gui/tests/GuiTest.lng")));
    CColorScheme scheme;
    scheme.Load(module);
    // The background colour applies only while the coloured dialog is built and is reset
    // afterwards, so later dialogs keep the default. The expected background (F0, F0, E0) shows
    // toQColor reading 0xE0F0F0 with red in the lowest byte.
    TemplateDialog::SetDialogBkColor(platform::toQColor(0xE0F0F0));
    TemplateDialog coloured(module, guitest::IDD_PROJECT_DATA);
    TemplateDialog::SetDialogBkColor(std::nullopt);
    platform::attachColors(&coloured, &scheme);
    coloured.control<CColorListCtrl>(guitest::IDC_LIST)->InsertColumn(0, QStringLiteral("Pos."), 40);
    coloured.control<CColorListCtrl>(guitest::IDC_LIST)->InsertColumn(1, QStringLiteral("Text"), 60);
    const QImage shot = coloured.grab().toImage();
    EXPECT_TRUE(shot.save(QStringLiteral("/tmp/varnex_template_dialog_scheme.png")));
    // The owner-drawn OK button's face is the scheme's red.
    const QRect ok = coloured.control(guitest::IDOK)->geometry();
    // Sampled four pixels inside the button's corner, on its face rather than its edge.
    EXPECT_EQ(QColor(shot.pixel(ok.left() + 4, ok.top() + 4)), QColor(255, 0, 0));
    // The background of the dialog is the colour set for dialogs.
    EXPECT_EQ(QColor(shot.pixel(shot.width() - 2, shot.height() / 2)), QColor(0xF0, 0xF0, 0xE0));
}

}  // namespace

/*
 * Opens seven dialogs under a colour scheme with button colours and a fixed dialog background, and
 * checks what they paint. The fixture fills the scheme, a customer name, the tax, one discount
 * record and the default columns before the test, and resets the dialog background afterwards. For
 * each dialog the test checks the corner pixel against the background, that every CColorButton
 * uses the fixture's scheme, is owner-drawn and paints the face colour near its left edge, that
 * every CColorListCtrl's header is taken over, and that no prompt appeared.
 */
#include "core/generalsettings.h"
#include "core/pricesettings.h"
#include "core/projectdata.h"
#include "platform/gui/colorbutton.h"
#include "platform/gui/colorlistctrl.h"
#include "platform/gui/templatedialog.h"
#include "window/gui/dlgitemnumbering.h"
#include "window/gui/dlgopenfileversion.h"
#include "window/gui/dlgpricemode.h"
#include "window/gui/dlgprojectdata.h"
#include "window/gui/dlgpropertyaddress.h"
#include "window/gui/dlgpropertygeneral.h"
#include "window/gui/dlgpropertyprice.h"
#include "window/gui/tests/dialogfixture.h"

#include <memory>

namespace {

// A language module's colours: blue buttons with white text on a light background.
class SchemeColours : public DialogTest
{
protected:
    SchemeColours() : prices(folder.context), general(folder.context)
    {
        scheme.HasButtonColors = 1;
        scheme.ButtonFaceColor = 0x00A06040;
        scheme.ButtonTextColor = 0x00FFFFFF;
        // The background is set through a class-wide call, so the destructor resets it with
        // nullopt to keep it out of later tests.
        platform::TemplateDialog::SetDialogBkColor(QColor(0xE8, 0xF0, 0xF8));
        project.CustomerName1 = "Elektro Blitz GmbH";
        prices.Tax = 19;
        prices.DiscountList = {DiscountRecord{"Varnex", "12", 1, 0.6, 1.3, 2, 1.4, 2, 1.5, 1}};
        general.SetDefaultColumns();
    }
    ~SchemeColours() override { platform::TemplateDialog::SetDialogBkColor(std::nullopt); }

    CProjectData project;
    CNumberingRules rules;
    CPriceSettings prices;
    CGeneralSettings general;
};

TEST_F(SchemeColours, EveryDialogPaintsItsButtonsAndListInTheScheme)
{
    const DialogEnvironment env = environment();
    std::vector<std::pair<QString, std::unique_ptr<QDialog>>> dialogs;
    dialogs.emplace_back("dlgprojectdata", std::make_unique<CDlgProjectData>(env, project, nullptr));
    dialogs.emplace_back("dlgopenfileversion", std::make_unique<CDlgOpenFileVersion>(env));
    dialogs.emplace_back("dlgpricemode", std::make_unique<CDlgPriceMode>(env));
    dialogs.emplace_back("dlgitemnumbering", std::make_unique<CDlgItemNumbering>(env, rules));
    dialogs.emplace_back("dlgpropertyaddress", std::make_unique<CDlgPropertyAddress>(env, general));
    dialogs.emplace_back("dlgpropertygeneral", std::make_unique<CDlgPropertyGeneral>(env, general));
    dialogs.emplace_back("dlgpropertyprice", std::make_unique<CDlgPropertyPrice>(env, prices, general.ColumnWidths3));
    // toQColor turns the scheme's COLORREF into the QColor that the grabbed pixels are compared
    // with.
    const QColor face = platform::toQColor(scheme.ButtonFaceColor);
    for (auto &[name, dialog] : dialogs) {
        open(*dialog);
        screenshot(*dialog, name + QStringLiteral("-scheme"));
        const QImage picture = dialog->grab().toImage();
        EXPECT_EQ(picture.pixelColor(2, 2), QColor(0xE8, 0xF0, 0xF8)) << name.toStdString();
        const auto buttons = dialog->findChildren<CColorButton *>();
        ASSERT_FALSE(buttons.isEmpty()) << name.toStdString();
        for (CColorButton *button : buttons) {
            EXPECT_EQ(button->Colors(), &scheme) << name.toStdString();
            EXPECT_TRUE(button->IsOwnerDraw()) << name.toStdString();
            // Samples four pixels in from the button's left edge at half its height, mapped into
            // dialog coordinates to index the grabbed picture; a button 24 pixels high is sampled
            // at (4, 12) in its own coordinates.
            const QPoint inside = button->mapTo(dialog.get(), QPoint(4, button->height() / 2));
            EXPECT_EQ(picture.pixelColor(inside), face) << name.toStdString() << " " << button->text().toStdString();
        }
        for (CColorListCtrl *list : dialog->findChildren<CColorListCtrl *>())
            EXPECT_TRUE(list->Header()->IsTakenOver()) << name.toStdString();
        EXPECT_TRUE(prompt.texts.isEmpty()) << name.toStdString();
        dialog->close();
    }
}

}  // namespace

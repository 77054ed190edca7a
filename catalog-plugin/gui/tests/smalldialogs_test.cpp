// The configurator's small dialogs offscreen on the demo catalog: the parts
// of one piece, the prices in every pairing, and the question before the
// device dialog stores a complete device.
#include "catalog-plugin/gui/dlggeraet.h"
#include "catalog-plugin/gui/dlgvxrangeprices.h"
#include "catalog-plugin/gui/dlgvxunits.h"
#include "catalog-plugin/gui/resourceids.h"

#include "vxtestsupport.h"

#include "catalog-plugin/catalog.h"
#include "catalog-plugin/kombination.h"
#include "platform/gui/colorlistctrl.h"
#include "platform/gui/testing/layoutaudit.h"
#include "platform/testing/qtprinters.h"
#include "plugin-interface/positioncontainer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vxres;

namespace smalldialogstest {

class SmallDialogs : public ::testing::Test
{
protected:
    // Built after plugIn, whose catalog and exe it uses: a two-insert combination on range-colour
    // 101 with devices in segments 1 and 2, checked before any dialog reads it.
    SmallDialogs() : kombination(plugIn.app().catalog, &plugIn.app().exe)
    {
        kombination.SetKind(1);
        kombination.SetInsertCount(2);
        kombination.SetInsertRangeColour(101);
        kombination.SetFrameRangeColour(101);
        kombination.Segment(1).deviceId = 1001;
        kombination.Segment(2).deviceId = 1020;
        kombination.Check();
    }
    // The text of every column in one row, for comparing whole rows.
    static QStringList row(CColorListCtrl *list, int r)
    {
        QStringList out;
        for (int c = 0; c < list->GetColumnCount(); ++c)
            out << list->GetItemText(r, c);
        return out;
    }
    static void screenshot(QWidget &w, const char *name)
    {
        const QString folder = qEnvironmentVariable("VARNEX_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            EXPECT_TRUE(w.grab().save(folder + u'/' + QString::fromLatin1(name)));
        }
    }

    vxtest::TestPlugIn plugIn;
    CKombination kombination;
};

TEST_F(SmallDialogs, ThePartsOfOnePiece)
{
    double price = 0;
    QList<PositionText> texts;
    QList<PositionUnit> parts;
    // Fills price, texts and parts for piece 1; the dialog is built from those parts.
    ASSERT_TRUE(kombination.BuildTexts(1, price, texts, parts));
    varnex::CDlgVxUnits dialog(plugIn.app(), parts);
    dialog.show();
    auto *list = dialog.control<CColorListCtrl>(IDC_UNITS_LIST);
    ASSERT_EQ(list->GetItemCount(), parts.size());
    EXPECT_EQ(list->headerItem()->text(0), "Anzahl");
    // The first columns are the count and the part's RefNr.
    EXPECT_EQ(row(list, 0).mid(0, 2), (QStringList{"1", parts[0].RefNr}));
    EXPECT_FALSE(row(list, 0)[4].isEmpty());
    // Producer and discount group ("LUMENTRA 20") show whole.
    QApplication::processEvents();
    EXPECT_EQ(testing_support::layoutProblems(&dialog), QStringList());
    screenshot(dialog, "units.png");

    // The host's price mode is read when a dialog is built, so only the new dialog shows an empty
    // price column.
    plugIn.host.priceMode = 0;
    varnex::CDlgVxUnits withoutPrices(plugIn.app(), parts);
    withoutPrices.show();
    EXPECT_EQ(row(withoutPrices.control<CColorListCtrl>(IDC_UNITS_LIST), 0)[4], "");
}

TEST_F(SmallDialogs, PricesInEveryPairing)
{
    varnex::CDlgVxRangePrices dialog(plugIn.app(), kombination);
    // The dialog works on a copy of the combination, which must have been made.
    ASSERT_TRUE(dialog.Copied());
    dialog.show();
    auto *list = dialog.control<CColorListCtrl>(IDC_RANGE_PRICE_LIST);
    ASSERT_GE(list->GetItemCount(), 2);
    EXPECT_EQ(row(list, 0).mid(0, 3), (QStringList{"Linea", "reinweiß", "reinweiß"}));
    // Further frame colours of the same programme and insert colour leave the first two columns
    // blank.
    EXPECT_EQ(row(list, 1).mid(0, 3), (QStringList{"", "", "anthrazit"}));
    EXPECT_EQ(kombination.InsertRangeColour(), 101u);  // the page's combination stays as it was
    QApplication::processEvents();
    EXPECT_EQ(testing_support::layoutProblems(&dialog), QStringList());
    screenshot(dialog, "rangeprices.png");
}

TEST_F(SmallDialogs, SaveOnACompleteDeviceAsksForTheQuantityAndStores)
{
    plugIn.app().exe.mode = 1;
    // Switches the combination to a complete device in segment 1 and checks it again before the
    // device dialog reads it.
    kombination.SetKind(2);
    kombination.Segment(1).deviceId = 50001;
    kombination.Check();
    const CatalogRangeColour *rc = plugIn.app().catalog.ProductsFile().FindRangeColour(101);
    ASSERT_NE(rc, nullptr);
    varnex::CDlgGeraet device(plugIn.app());
    device.SetInputs(*rc, kombination, 1);
    device.show();
    bool asked = false;
    // Queued before the click: the button opens a modal question whose own event loop runs this
    // timer. If no modal dialog is active it returns, `asked` stays false, and the expectation
    // after the click fails.
    QTimer::singleShot(0, [this, &asked] {
        auto *question = qobject_cast<platform::TemplateDialog *>(QApplication::activeModalWidget());
        if (!question)
            return;
        asked = true;
        auto *quantity = question->control<QLineEdit>(IDC_QUANTITY);
        EXPECT_EQ(quantity->text(), "1");
        // Each invalid text is refused and the question stays open; "-1" gives the below-zero
        // message instead of the whole-number one.
        for (const char *typed : {"1,5", "1.5", "abc", "100000", "-1"}) {
            quantity->setText(typed);
            question->control<QAbstractButton>(IDOK)->click();
            EXPECT_TRUE(question->isVisible()) << typed;  // refused, still asking
        }
        quantity->setText("0");
        // Zero is answered No, so the question keeps asking.
        plugIn.prompt.script({platform::AnswerNo});
        question->control<QAbstractButton>(IDOK)->click();
        EXPECT_TRUE(question->isVisible());
        quantity->setText("2");
        // With "Auswahl beibehalten" off, storing clears the segment's device, as checked at the
        // end.
        question->control<QCheckBox>(IDC_KEEP_CHOICE)->setChecked(false);
        question->control<QAbstractButton>(IDOK)->click();
    });
    device.control<QAbstractButton>(IDC_APPLY_SEGMENT)->click();
    EXPECT_TRUE(asked);
    // Every message in the order shown: four whole-number refusals, the below-zero one, then the
    // zero question.
    EXPECT_EQ(plugIn.prompt.texts,
              (QStringList{"Keine gueltige ganze Zahl: '1,5'\nBitte die Menge als ganze Zahl ohne Komma und Punkt eingeben!",
                           "Keine gueltige ganze Zahl: '1.5'\nBitte die Menge als ganze Zahl ohne Komma und Punkt eingeben!",
                           "Keine gueltige ganze Zahl: 'abc'\nBitte die Menge als ganze Zahl ohne Komma und Punkt eingeben!",
                           "Keine gueltige ganze Zahl: '100000'\nBitte die Menge als ganze Zahl ohne Komma und Punkt eingeben!",
                           "Menge kleiner '0' nicht moeglich!", "Wirklich mit Menge '0' speichern ?"}));
    CMemStream container;
    const QByteArray &bytes = plugIn.host.deliveries[0].container;
    container.SetContent(bytes.constData(), std::uint32_t(bytes.size()));
    PositionBody body;
    // Only the body is read; null pointers skip the other parts.
    ASSERT_EQ(ReadPositionContainer(container, nullptr, &body, nullptr, nullptr), 1);
    EXPECT_EQ(body.Quantity, 2.0);
    ASSERT_EQ(plugIn.host.deliveries.size(), 1u);
    EXPECT_EQ(kombination.Segment(1).deviceId, 0u);  // "Auswahl beibehalten" was off
}

}  // namespace smalldialogstest

// The single-parts page offscreen on the demo catalog: search with its wrap
// through a miss, tree and list keeping the chosen article, storing with the
// quantity rules, and editing a stored part whose article has gone.
#include "catalog-plugin/gui/dlgsubeinzelteile.h"
#include "catalog-plugin/gui/dlgvxmain.h"
#include "catalog-plugin/gui/resourceids.h"

#include "vxtestsupport.h"

#include "catalog-plugin/catalog.h"
#include "platform/gui/colorlistctrl.h"
#include "platform/gui/colorscheme.h"
#include "platform/gui/testing/fieldfocus.h"
#include "platform/testing/qtprinters.h"
#include "plugin-interface/positioncontainer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace vxres;
using varnex::CDlgSubEinzelteile;
using varnex::CDlgVxMain;

namespace {

class SingleParts : public ::testing::Test
{
protected:
    // Tests open the page in mode 1; openToReplace switches to mode 3.
    SingleParts() { plugIn.app().exe.mode = 1; }

    CDlgSubEinzelteile &open()
    {
        dialog = std::make_unique<CDlgVxMain>(plugIn.app());
        dialog->SetStartPage(CDlgVxMain::PageSingleParts);
        dialog->show();
        return dialog->SingleParts();
    }
    // The page as the plug-in opens it to replace a stored single part.
    CDlgSubEinzelteile &openToReplace(const QString &articleNumber, double quantity,
                                      const QString &manualNumber = QString())
    {
        // Mode and edit state are set before the start page is chosen and the dialog shown, so the
        // page opens replacing; an article lookup message appears at this point.
        plugIn.app().exe.mode = 3;
        dialog = std::make_unique<CDlgVxMain>(plugIn.app());
        // The manual-number flag is true only when a manual number is given.
        dialog->SingleParts().SetEditMode(articleNumber, quantity, !manualNumber.isEmpty(), manualNumber);
        dialog->SetStartPage(CDlgVxMain::PageSingleParts);
        dialog->show();
        return dialog->SingleParts();
    }
    CDlgSubEinzelteile &page() { return dialog->SingleParts(); }
    QString field(int id) { return page().control<QLineEdit>(id)->text(); }
    void setText(int id, const QString &text) { page().control<QLineEdit>(id)->setText(text); }
    void click(int id) { page().control<QAbstractButton>(id)->click(); }
    void clickWithFocus(int id) { testing_support::clickWithFocus(*page().control<QAbstractButton>(id)); }
    bool heldForRetyping(int id) { return testing_support::heldForRetyping(*page().control<QLineEdit>(id)); }
    // Indexes the catalog's article list directly, so page rows must follow the catalog's article
    // order.
    QString articleAt(int row) { return plugIn.app().catalog.Articles()[std::size_t(row)]->articleNumber; }
    // The stored positions' article numbers and quantities.
    std::vector<std::pair<QString, double>> stored()
    {
        // Decodes each delivery's position container, which must read as one position, and takes
        // the first unit's RefNr and the body's quantity; QList::value gives a default unit when
        // there is none.
        std::vector<std::pair<QString, double>> out;
        for (const auto &d : plugIn.host.deliveries) {
            CMemStream container;
            container.SetContent(d.container.constData(), std::uint32_t(d.container.size()));
            PositionIds ids;
            PositionBody body;
            CMemStream privateData;
            QList<PositionUnit> units;
            EXPECT_EQ(ReadPositionContainer(container, &ids, &body, &privateData, &units), 1);
            out.emplace_back(units.value(0).RefNr, body.Quantity);
        }
        return out;
    }

    vxtest::TestPlugIn plugIn;
    std::unique_ptr<CDlgVxMain> dialog;
};

TEST_F(SingleParts, SearchGoesThroughTheHitsAndWrapsThroughAMiss)
{
    open();
    EXPECT_TRUE(page().isVisible());
    EXPECT_TRUE(page().Tree()->isVisible());
    std::vector<int> hits;
    // The hits come from the catalog itself, searching on from each hit plus one until a negative
    // result.
    for (int i = plugIn.app().catalog.FindArticleByText("wechsel", 0); i >= 0;
         i = plugIn.app().catalog.FindArticleByText("wechsel", i + 1))
        hits.push_back(i);
    ASSERT_GE(hits.size(), 2u);

    // Upper case on the page against lower case in the catalog: the search must find the same rows
    // regardless of case.
    setText(IDC_SEARCH_TEXT, "WECHSEL");
    click(IDC_SEARCH);
    EXPECT_EQ(page().SelectedRow(), hits[0]);
    EXPECT_EQ(field(IDC_ARTICLE_NUMBER), articleAt(hits[0]));
    for (std::size_t i = 1; i < hits.size(); ++i) {
        click(IDC_SEARCH_NEXT);
        EXPECT_EQ(page().SelectedRow(), hits[i]);
    }
    // Past the last hit one search reports "Nicht gefunden!"; the next one starts again at the
    // first hit.
    click(IDC_SEARCH_NEXT);
    EXPECT_EQ(plugIn.prompt.texts, QStringList{"Nicht gefunden!"});
    click(IDC_SEARCH_NEXT);
    EXPECT_EQ(page().SelectedRow(), hits[0]);
    // The search works on the list while the tree shows; storing takes the tree's choice.
    EXPECT_TRUE(page().Tree()->isVisible());
}

TEST_F(SingleParts, TreeAndListKeepTheChosenArticle)
{
    open();
    const QString number = "LX 1062";
    // Returns whether the article was found in the tree.
    ASSERT_TRUE(page().SelectTreeArticle(number));
    EXPECT_EQ(field(IDC_ARTICLE_NUMBER), number);
    EXPECT_EQ(field(IDC_ARTICLE_DESCRIPTION), "Wechselschalter-Einsatz 10 AX 250 V~");
    EXPECT_FALSE(field(IDC_ARTICLE_PRICE).isEmpty());
    EXPECT_EQ(page().Tree()->currentItem()->parent()->text(0), "Schalter");
    click(IDC_VIEW_LIST);
    EXPECT_TRUE(page().List()->isVisible());
    EXPECT_FALSE(page().Tree()->isVisible());
    EXPECT_EQ(articleAt(page().SelectedRow()), number);
    // With the tree's current item cleared, switching back must restore the article from the
    // list's choice.
    page().Tree()->setCurrentItem(nullptr);
    click(IDC_VIEW_TREE);
    ASSERT_NE(page().Tree()->currentItem(), nullptr);
    EXPECT_EQ(page().Tree()->currentItem()->text(0), "Wechselschalter-Einsatz 10 AX 250 V~");
}

TEST_F(SingleParts, TheArticleListIsTheColourListOfTheLanguageModule)
{
    CColorScheme &scheme = plugIn.app().scheme;
    scheme.HasButtonColors = 1;
    // Packed as 0x00BBGGRR, so the header is expected to show red 0x40, green 0x80, blue 0xC0.
    scheme.ButtonFaceColor = 0x00C08040;  // red 0x40, green 0x80, blue 0xC0
    scheme.ButtonTextColor = 0x00000080;
    open();
    click(IDC_VIEW_LIST);
    CColorListCtrl *list = page().List();
    const QImage header = list->header()->grab().toImage();
    EXPECT_EQ(header.pixelColor(3, 3), QColor(0x40, 0x80, 0xC0));
    // Each row shows its article, asked for only when drawn.
    ASSERT_EQ(list->GetItemCount(), int(plugIn.app().catalog.Articles().size()));
    EXPECT_EQ(list->GetItemText(0, 0), articleAt(0));
    // Column 3 is right-aligned.
    EXPECT_EQ(list->topLevelItem(0)->textAlignment(3), int(Qt::AlignRight | Qt::AlignVCenter));
}

TEST_F(SingleParts, StoringFollowsTheQuantityRules)
{
    open();
    // Saving with no article chosen gives a message only.
    click(IDC_SAVE);
    EXPECT_EQ(plugIn.prompt.texts, QStringList{"Kein Teil in der Liste ausgewaehlt !"});
    page().SelectTreeArticle("LX 1001");
    setText(IDC_QUANTITY, "-2");
    // A negative quantity is refused and the field is held for retyping.
    clickWithFocus(IDC_SAVE);
    EXPECT_EQ(plugIn.prompt.texts.back(), "Menge kleiner '0' nicht moeglich!");
    EXPECT_TRUE(heldForRetyping(IDC_QUANTITY));
    setText(IDC_QUANTITY, "0");
    // The zero-quantity question is answered No, so nothing is stored and the field is held again.
    plugIn.prompt.script({platform::AnswerNo});
    clickWithFocus(IDC_SAVE);
    EXPECT_EQ(plugIn.prompt.texts.back(), "Wirklich mit Menge '0' speichern ?");
    EXPECT_TRUE(heldForRetyping(IDC_QUANTITY));
    EXPECT_TRUE(stored().empty());
    setText(IDC_QUANTITY, "4");
    click(IDC_SAVE);
    EXPECT_EQ(stored(), (std::vector<std::pair<QString, double>>{{"LX 1001", 4.0}}));
    EXPECT_TRUE(dialog->isVisible());  // a new part keeps the page open for the next
}

// Storing and replacing take a whole number up to 99999 only, as the
// configurator does: the page stays with the text as typed and selected in
// the field, and the project gets nothing.
TEST_F(SingleParts, AFractionANonNumberOrNothingIsRefusedOnStoreAndReplace)
{
    // The same refusals hold for storing a new part and for replacing a stored one; deliveries are
    // cleared at the start of each round.
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "Ersetzen" : "Speichern");
        plugIn.host.deliveries.clear();
        if (replace) {
            openToReplace("LX 1001", 7);
        } else {
            open();
            page().SelectTreeArticle("LX 1001");
        }
        // Fractions with comma or point, text, empty, 64-bit maximum, 100000 just past the limit,
        // exponent, infinity and hex notation.
        for (const QString typed : {"2,5", "1.5", "7,9", "abc", "", "9223372036854775807", "100000", "1e3", "inf",
                                    "0x10"}) {
            plugIn.prompt.texts.clear();
            setText(IDC_QUANTITY, typed);
            clickWithFocus(IDC_SAVE);
            EXPECT_EQ(plugIn.prompt.texts, QStringList{QStringLiteral("Keine gueltige ganze Zahl: '%1'\n"
                                                                      "Bitte die Menge als ganze Zahl ohne Komma "
                                                                      "und Punkt eingeben!")
                                                           .arg(typed)})
                << typed.toStdString();
            EXPECT_EQ(field(IDC_QUANTITY), typed);
            EXPECT_TRUE(heldForRetyping(IDC_QUANTITY)) << typed.toStdString();
            EXPECT_TRUE(dialog->isVisible()) << typed.toStdString();
        }
        EXPECT_TRUE(stored().empty());
        plugIn.prompt.texts.clear();
        // Spaces around a number are accepted, and 99999, the upper limit, is accepted on replace.
        setText(IDC_QUANTITY, replace ? "99999" : " 3 ");
        click(IDC_SAVE);
        EXPECT_TRUE(plugIn.prompt.texts.isEmpty()) << plugIn.prompt.texts.join('|').toStdString();
        EXPECT_EQ(stored(), (std::vector<std::pair<QString, double>>{{"LX 1001", replace ? 99999.0 : 3.0}}));
        EXPECT_EQ(dialog->isVisible(), !replace);  // a replaced part closes the dialog
    }
}

TEST_F(SingleParts, EnterStoresNothingAndEscapeCloses)
{
    open();
    page().SelectTreeArticle("LX 1001");
    QWidget *quantity = page().control(IDC_QUANTITY);
    quantity->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter in the quantity field stores nothing and keeps the dialog open.
    QApplication::sendEvent(quantity, &enter);
    EXPECT_TRUE(stored().empty());
    EXPECT_TRUE(dialog->isVisible());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape closes the dialog with IDCANCEL and stores nothing.
    QApplication::sendEvent(quantity, &escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), IDCANCEL);
    EXPECT_TRUE(stored().empty());
}

TEST_F(SingleParts, EditingAPartWhoseArticleHasGoneSaysSoAndLeavesTheFieldsEmpty)
{
    // The article is missing from the catalog; the message comes while opening, and the quantity
    // and manual number are kept while the article fields stay empty.
    openToReplace("xx 404", 3, "7.1");
    EXPECT_EQ(plugIn.prompt.texts, QStringList{"Der Artikel mit ArtNr. 'xx 404' wurde nicht gefunden!"});
    EXPECT_EQ(field(IDC_ARTICLE_NUMBER), "");
    EXPECT_EQ(field(IDC_QUANTITY), "3");
    EXPECT_EQ(field(IDC_MANUAL_NUMBER), "7.1");
    // In edit mode the save button reads "Ersetzen".
    EXPECT_EQ(page().control<QAbstractButton>(IDC_SAVE)->text(), "Ersetzen");
    EXPECT_TRUE(page().List()->isVisible());
}

TEST_F(SingleParts, Screenshot)
{
    open();
    page().SelectTreeArticle("LX 1062");
    const QString folder = qEnvironmentVariable("VARNEX_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(dialog->grab().save(folder + QStringLiteral("/singleparts_tree.png")));
        click(IDC_VIEW_LIST);
        EXPECT_TRUE(dialog->grab().save(folder + QStringLiteral("/singleparts_list.png")));
    }
}

}  // namespace

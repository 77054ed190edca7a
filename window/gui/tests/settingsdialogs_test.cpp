/*
 * Tests the price, address and general-settings dialogs, plus the discount sort and factor-text
 * helpers they use. The free helpers find controls by resource id through platform::findControl,
 * then read or drive them: list columns, row selection, check boxes and combo boxes. Each fixture
 * derived from DialogTest fills a settings object bound to the test folder's context. A test opens
 * a dialog, works its controls and presses OK or Cancel. It then checks the in-memory settings, a
 * freshly loaded settings object, the ini files in the data folder, or the messages gathered in
 * prompt.texts. A failed save is forced by deleting the data folder before OK.
 */
#include "core/generalsettings.h"
#include "core/pricesettings.h"
#include "platform/gui/colorlistctrl.h"
#include "platform/gui/flatcombobox.h"
#include "plugin-interface/pricemode.h"
#include "window/gui/dlgpropertyaddress.h"
#include "window/gui/dlgpropertygeneral.h"
#include "window/gui/dlgpropertyprice.h"
#include "window/gui/resources/dialogids.h"
#include "window/gui/tests/dialogfixture.h"

#include "platform/testing/qtprinters.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>

namespace {

// Builds a discount row with fixed factors and bases. Only the producer, the group and the second
// selling factor vary, so tests can tell rows apart by name and spot a change to the second
// selling price. With these bases the purchase cell reads "0.55 x Listenpreis" and the first
// selling cell reads "1.30 x Einkaufspreis".
DiscountRecord record(const char *producer, const char *group, double vk2 = 1.4)
{
    DiscountRecord r;
    r.Producer = producer;
    r.DiscountGroup = group;
    r.EKBasis = 1;
    r.EK = 0.55;
    r.VK1 = 1.3;
    r.VK1Basis = 2;
    r.VK2 = vk2;
    r.VK2Basis = 2;
    r.VK3 = 1.5;
    r.VK3Basis = 1;
    return r;
}

// Flattens a list to "Producer/Group" strings, so a whole order can be compared in one
// expectation; an empty group gives "B/".
QStringList producersAndGroups(const QList<DiscountRecord> &list)
{
    QStringList out;
    for (const DiscountRecord &r : list)
        out.append(r.Producer + u'/' + r.DiscountGroup);
    return out;
}

// Collects one column's text from every row of the discount list. If the control is missing or is
// not a CColorListCtrl, the loop condition fails at once and the result is empty, so the failure
// shows as a mismatch in the caller.
QStringList listColumn(const QDialog &dialog, int column)
{
    auto *list = qobject_cast<CColorListCtrl *>(platform::findControl(&dialog, varnexexe::IDC_DISCOUNT_LIST));
    QStringList out;
    for (int row = 0; list && row < list->GetItemCount(); ++row)
        out.append(list->GetItemText(row, column));
    return out;
}

// Replaces the list's selection with exactly the given rows; an empty list leaves no row selected.
// The ASSERT_TRUE leaves only this helper when it fails, not the calling test.
void selectRows(QDialog &dialog, std::initializer_list<int> rows)
{
    auto *list = qobject_cast<CColorListCtrl *>(platform::findControl(&dialog, varnexexe::IDC_DISCOUNT_LIST));
    ASSERT_TRUE(list);
    list->clearSelection();
    for (int row : rows)
        list->topLevelItem(row)->setSelected(true);
}

// Clicks the box instead of calling setChecked, so handlers connected to clicked run as they would
// for a user, such as the one that enables the euro factor edit. Clicking toggles the box, so it
// clicks only when the state differs.
void check(QDialog &dialog, int id, bool on)
{
    auto *box = qobject_cast<QCheckBox *>(platform::findControl(&dialog, id));
    ASSERT_TRUE(box) << id;
    if (box->isChecked() != on)
        box->click();
}

// A missing box counts as unticked.
bool isChecked(const QDialog &dialog, int id)
{
    auto *box = qobject_cast<QCheckBox *>(platform::findControl(&dialog, id));
    return box && box->isChecked();
}

// Gives null when the id names no CFlatComboBox.
CFlatComboBox *combo(const QDialog &dialog, int id)
{
    return qobject_cast<CFlatComboBox *>(platform::findControl(&dialog, id));
}

TEST(DiscountSort, ByProducerWithTheFirstGroupZeroLast)
{
    struct Case
    {
        QList<DiscountRecord> in;
        QStringList out;
    };
    // Producers are ordered first, then groups compare as numbers within a producer ("7" before
    // "12"). The first group that reads as 0, here the empty one, goes to the end. The last case
    // checks that an empty list stays empty.
    const Case cases[] = {
        {{record("B", "10"), record("A", "20"), record("A", "0")}, {"A/20", "B/10", "A/0"}},
        // Only the first record whose group reads as 0 moves; "x" reads as 0 too and stays.
        {{record("A", "x"), record("A", "0"), record("B", "5")}, {"A/x", "B/5", "A/0"}},
        {{record("B", ""), record("A", "7"), record("B", "12"), record("A", "3")}, {"A/3", "A/7", "B/12", "B/"}},
        // The exchange passes are not stable: the producer pass leaves B's groups as 2, 1.
        {{record("B", "2"), record("A", "3"), record("B", "1")}, {"A/3", "B/2", "B/1"}},
        // Code units, not letters: upper case before lower case, "Z" before "a".
        {{record("a", "1"), record("Z", "1"), record("B", "1")}, {"B/1", "Z/1", "a/1"}},
        {{}, {}},
    };
    for (const Case &c : cases) {
        // The sort works in place, so each case works on a copy of its input.
        QList<DiscountRecord> list = c.in;
        SortDiscountList(list);
        EXPECT_EQ(producersAndGroups(list), c.out);
    }
}

TEST(DiscountSort, FactorCells)
{
    // Two decimals, then the basis name: 1 gives list price, 2 purchase price, 4 selling price. A
    // basis without a name, such as 0, still keeps "x ".
    EXPECT_EQ(DiscountFactorText(1.45, 1), "1.45 x Listenpreis");
    EXPECT_EQ(DiscountFactorText(0.555, 2), "0.56 x Einkaufspreis");  // printf rounding of the double
    EXPECT_EQ(DiscountFactorText(2, 4), "2.00 x Verkaufspreis");
    EXPECT_EQ(DiscountFactorText(1, 0), "1.00 x ");
}

// VAT is 19 in EUR with conversion off and factor 1. The three records are deliberately unsorted.
// SetDefaultColumns supplies the ColumnWidths3 percentages that the dialog receives.
class PriceDialog : public DialogTest
{
protected:
    PriceDialog() : settings(folder.context), general(folder.context)
    {
        settings.Tax = 19;
        settings.Currency = "EUR";
        settings.NotEUR = 0;
        settings.EURfactor = 1;
        settings.DiscountList = {record("B", "10"), record("A", "20"), record("A", "0")};
        general.SetDefaultColumns();
    }

    CPriceSettings settings;
    CGeneralSettings general;
};

TEST_F(PriceDialog, OpeningShowsTheSortedGroupsAndTheSettings)
{
    CDlgPropertyPrice dialog(environment(), settings, general.ColumnWidths3);
    open(dialog);
    screenshot(dialog, "dlgpropertyprice");
    // The list shows the sorted order A/20, B/10, A/0, while the settings keep the input order
    // until OK.
    EXPECT_EQ(listColumn(dialog, 0), QStringList({"A", "B", "A"}));
    EXPECT_EQ(listColumn(dialog, 1), QStringList({"20", "10", "0"}));
    EXPECT_EQ(listColumn(dialog, 2)[0], "0.55 x Listenpreis");
    EXPECT_EQ(listColumn(dialog, 3)[0], "1.30 x Einkaufspreis");
    EXPECT_EQ(listColumn(dialog, 5)[0], "1.50 x Listenpreis");
    // VAT is shown with two decimals. Because NotEUR is 0, the euro factor reads "1.0" and its
    // edit is disabled.
    EXPECT_EQ(text(dialog, varnexexe::IDC_VAT), "19.00");
    EXPECT_EQ(text(dialog, varnexexe::IDC_CURRENCY), "EUR");
    EXPECT_EQ(text(dialog, varnexexe::IDC_EURO_FACTOR), "1.0");
    EXPECT_FALSE(platform::findControl(&dialog, varnexexe::IDC_EURO_FACTOR)->isEnabled());
    // The four factor edits start empty; they only feed the set buttons and never show a row's
    // values.
    for (int id : {varnexexe::IDC_FACTOR_PURCHASE, varnexexe::IDC_FACTOR_SELLING1, varnexexe::IDC_FACTOR_SELLING2,
                   varnexexe::IDC_FACTOR_SELLING3})
        EXPECT_EQ(text(dialog, id), "") << id;
    for (int id : {varnexexe::IDC_BASIS_SELLING1, varnexexe::IDC_BASIS_SELLING2, varnexexe::IDC_BASIS_SELLING3}) {
        ASSERT_TRUE(combo(dialog, id));
        // Index 0 of each basis combo is the purchase price and index 1 the list price; the set
        // test picks index 1 and gets basis 1.
        EXPECT_EQ(combo(dialog, id)->currentText(), "Einkaufspreis");
        EXPECT_EQ(combo(dialog, id)->itemText(1), "Listenpreis");
    }
    // Column widths are percentages of the list's client width (13, 7, 20, 20, 20, 20).
    auto *list = qobject_cast<CColorListCtrl *>(platform::findControl(&dialog, varnexexe::IDC_DISCOUNT_LIST));
    const int client = list->viewport()->width();
    // For example, a viewport 500 pixels wide gives int(13 * 5.0) = 65 for the producer column and
    // int(7 * 5.0) = 35 for the group column.
    EXPECT_EQ(list->columnWidth(0), int(13 * (client * 0.01)));
    EXPECT_EQ(list->columnWidth(1), int(7 * (client * 0.01)));
    EXPECT_EQ(list->headerItem()->text(3), "Verkaufspreis 1");
    // Nothing is stored before OK.
    EXPECT_EQ(producersAndGroups(settings.DiscountList), QStringList({"B/10", "A/20", "A/0"}));
}

TEST_F(PriceDialog, SetzeSetsTheFactorOfEverySelectedRow)
{
    CDlgPropertyPrice dialog(environment(), settings, general.ColumnWidths3);
    open(dialog);
    // In shown order these are A/20 and A/0; row 1, B/10, stays unselected.
    selectRows(dialog, {0, 2});
    setText(dialog, varnexexe::IDC_FACTOR_SELLING2, "1.45");
    combo(dialog, varnexexe::IDC_BASIS_SELLING2)->setCurrentIndex(1);
    click(dialog, varnexexe::IDC_SET_SELLING2);
    // The unselected middle row keeps its "1.40 x Einkaufspreis". Both selected rows take the
    // factor and the list price basis from combo index 1.
    EXPECT_EQ(listColumn(dialog, 4), QStringList({"1.45 x Listenpreis", "1.40 x Einkaufspreis", "1.45 x Listenpreis"}));
    // GetDiscountList follows the shown, sorted order, so index 0 is A/20 and index 1 is B/10.
    EXPECT_EQ(dialog.GetDiscountList()[0].VK2, 1.45);
    EXPECT_EQ(dialog.GetDiscountList()[0].VK2Basis, 1);
    EXPECT_EQ(dialog.GetDiscountList()[1].VK2Basis, 2);

    // The purchase factor keeps its basis.
    selectRows(dialog, {1});
    // Blanks around the number are accepted.
    setText(dialog, varnexexe::IDC_FACTOR_PURCHASE, " 0.6 ");
    click(dialog, varnexexe::IDC_SET_PURCHASE);
    EXPECT_EQ(dialog.GetDiscountList()[1].EK, 0.6);
    // The purchase factor has no basis combo, so setting it leaves EKBasis at 1.
    EXPECT_EQ(dialog.GetDiscountList()[1].EKBasis, 1);

    // No row selected: nothing changes, nothing is said.
    selectRows(dialog, {});
    setText(dialog, varnexexe::IDC_FACTOR_SELLING1, "9");
    click(dialog, varnexexe::IDC_SET_SELLING1);
    for (const DiscountRecord &r : dialog.GetDiscountList())
        EXPECT_EQ(r.VK1, 1.3);
    EXPECT_TRUE(prompt.texts.isEmpty());

    // Without OK the settings keep their records.
    click(dialog, varnexexe::IDCANCEL);
    // Cancel leaves settings.DiscountList in input order with its old factor, while the dialog's
    // own copy keeps the edit.
    EXPECT_EQ(settings.DiscountList[0].VK2, 1.4);
    EXPECT_EQ(dialog.GetDiscountList()[0].VK2, 1.45);  // readable after closing
}

TEST_F(PriceDialog, NumbersThatAreNotWhollyNumbersAreRefused)
{
    CDlgPropertyPrice dialog(environment(), settings, general.ColumnWidths3);
    open(dialog);
    selectRows(dialog, {0, 1});
    // A comma, an empty field, trailing letters and plain letters are each refused with exactly
    // one message quoting the text, and all three rows keep "1.30 x Einkaufspreis".
    for (const char *typed : {"1,3", "", "1.3x", "x"}) {
        // Cleared on each pass so the count checks only this attempt's message.
        prompt.texts.clear();
        setText(dialog, varnexexe::IDC_FACTOR_SELLING1, typed);
        click(dialog, varnexexe::IDC_SET_SELLING1);
        ASSERT_EQ(prompt.texts.size(), 1) << typed;
        EXPECT_TRUE(prompt.texts[0].startsWith(QString("Keine gueltige Zahl: '%1'").arg(typed))) << prompt.texts[0].toStdString();
        EXPECT_EQ(listColumn(dialog, 3), QStringList(3, "1.30 x Einkaufspreis")) << typed;
    }

    prompt.texts.clear();
    // A refused VAT on OK keeps the dialog open. The message adds the hint to use a point, Tax
    // stays 19, and no discounts.ini is written.
    setText(dialog, varnexexe::IDC_VAT, "19,5");
    click(dialog, varnexexe::IDOK);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompt.texts, QStringList{"Keine gueltige Zahl: '19,5'\nBitte eine Zahl mit Punkt anstatt Komma eingeben!"});
    EXPECT_EQ(settings.Tax, 19);
    EXPECT_FALSE(QFile::exists(folder.dataPath("discounts.ini")));

    setText(dialog, varnexexe::IDC_VAT, "19.5");
    check(dialog, varnexexe::IDC_CURRENCY_CONVERSION, true);
    EXPECT_TRUE(platform::findControl(&dialog, varnexexe::IDC_EURO_FACTOR)->isEnabled());
    // With VAT now valid but the euro factor refused, Tax is still 19 and NotEUR 0. No field is
    // stored until every number reads.
    setText(dialog, varnexexe::IDC_EURO_FACTOR, "1,95583");
    click(dialog, varnexexe::IDOK);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompt.texts.size(), 2);
    EXPECT_EQ(settings.Tax, 19);
    EXPECT_EQ(settings.NotEUR, 0);

    setText(dialog, varnexexe::IDC_EURO_FACTOR, "1.95583");
    click(dialog, varnexexe::IDOK);
    // Once every number reads, OK closes with 1 and stores VAT, conversion flag and factor.
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(settings.Tax, 19.5);
    EXPECT_EQ(settings.NotEUR, 1);
    EXPECT_EQ(settings.EURfactor, 1.95583);
}

TEST_F(PriceDialog, SaveAndReloadThroughTheSettingsFile)
{
    {
        CDlgPropertyPrice dialog(environment(), settings, general.ColumnWidths3);
        open(dialog);
        setText(dialog, varnexexe::IDC_VAT, "7.7");
        setText(dialog, varnexexe::IDC_CURRENCY, "CHF");
        check(dialog, varnexexe::IDC_CURRENCY_CONVERSION, true);
        setText(dialog, varnexexe::IDC_EURO_FACTOR, "0.9321");
        // Row 1 in shown order is B/10.
        selectRows(dialog, {1});
        setText(dialog, varnexexe::IDC_FACTOR_SELLING3, "2.25");
        click(dialog, varnexexe::IDC_SET_SELLING3);
        click(dialog, varnexexe::IDOK);
        ASSERT_EQ(dialog.result(), 1);
        EXPECT_TRUE(prompt.texts.isEmpty()) << prompt.texts.join("|").toStdString();
    }
    CPriceSettings reloaded(folder.context);
    // Load answers 1 when the file was read.
    ASSERT_EQ(reloaded.Load(), 1);
    EXPECT_EQ(reloaded.Tax, 7.7);
    EXPECT_EQ(reloaded.Currency, "CHF");
    EXPECT_EQ(reloaded.NotEUR, 1);
    EXPECT_EQ(reloaded.EURfactor, 0.9321);
    // Stored in the order shown.
    EXPECT_EQ(producersAndGroups(reloaded.DiscountList), QStringList({"A/20", "B/10", "A/0"}));
    EXPECT_EQ(reloaded.DiscountList[1].VK3, 2.25);
    EXPECT_EQ(reloaded.DiscountList[1].VK3Basis, 2);
    // After OK the in-memory list also holds the shown order, so its first row, A/20, equals the
    // reloaded one.
    EXPECT_EQ(reloaded.DiscountList[0], settings.DiscountList[0]);

    // Reopened on the reloaded settings, the dialog shows what was stored;
    // unticking the conversion stores NotEUR 0 and the factor 1.0.
    CDlgPropertyPrice dialog(environment(), reloaded, general.ColumnWidths3);
    open(dialog);
    // The reloaded VAT is shown with two decimals, while the factor is shown as stored.
    EXPECT_EQ(text(dialog, varnexexe::IDC_VAT), "7.70");
    EXPECT_EQ(text(dialog, varnexexe::IDC_EURO_FACTOR), "0.9321");
    EXPECT_TRUE(isChecked(dialog, varnexexe::IDC_CURRENCY_CONVERSION));
    check(dialog, varnexexe::IDC_CURRENCY_CONVERSION, false);
    // Unticking the conversion resets the factor text to "1.0" at once.
    EXPECT_EQ(text(dialog, varnexexe::IDC_EURO_FACTOR), "1.0");
    click(dialog, varnexexe::IDOK);
    CPriceSettings again(folder.context);
    ASSERT_EQ(again.Load(), 1);
    EXPECT_EQ(again.NotEUR, 0);
    EXPECT_EQ(again.EURfactor, 1.0);
    // The ini file writes the factor with six decimals.
    EXPECT_TRUE(folder.readIni("discounts.ini").contains("EURfactor=1.000000"));
}

TEST_F(PriceDialog, AFailedSaveStaysOpenAndCancelPutsTheSettingsBack)
{
    const QList<DiscountRecord> before = settings.DiscountList;
    // Without the data folder the settings file cannot be written, so OK fails.
    ASSERT_TRUE(QDir(folder.dataPath("")).removeRecursively());
    CDlgPropertyPrice dialog(environment(), settings, general.ColumnWidths3);
    open(dialog);
    setText(dialog, varnexexe::IDC_VAT, "16");
    click(dialog, varnexexe::IDOK);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_TRUE(prompt.texts[0].startsWith("Fehler: Die Einstellungen konnten nicht gespeichert werden!"));
    EXPECT_EQ(settings.Tax, 16);  // in memory while the dialog is open
    click(dialog, varnexexe::IDCANCEL);
    // Cancel answers 2 and restores both VAT and the discount list to their values at opening,
    // even after OK had already changed them in memory.
    EXPECT_EQ(dialog.result(), 2);
    EXPECT_EQ(settings.Tax, 19);
    EXPECT_EQ(settings.DiscountList, before);
}

// Known addresses with an empty supplier Name2, a price mode of selling price with VAT, the simple
// switch on and window size 4 give each test a starting state it can tell apart from its edits.
class GeneralSettingsDialogs : public DialogTest
{
protected:
    GeneralSettingsDialogs() : settings(folder.context)
    {
        settings.SetDefaultColumns();
        settings.Company = {"Elektro Blitz GmbH", "Meisterbetrieb", "Lindenweg 12", "04109", "Leipzig", "231/456/789"};
        settings.Supplier = {"Grosshandel Nord", "", "Industriestr. 1", "20095", "Hamburg", "K-4711"};
        settings.StandardPriceMode = PRICEMODE_SELLING | PRICEMODE_WITH_VAT;
        settings.SimplePriceModeSwitch = 1;
        settings.WindowSize = 4;
    }

    CGeneralSettings settings;
};

// These ids follow the field order of companyTexts and supplierTexts, so index i pairs a control
// with its field.
const int kCompanyIds[6] = {varnexexe::IDC_COMPANY_NAME1,  varnexexe::IDC_COMPANY_NAME2,
                            varnexexe::IDC_COMPANY_STREET, varnexexe::IDC_COMPANY_ZIP_CODE,
                            varnexexe::IDC_COMPANY_CITY,   varnexexe::IDC_COMPANY_TAX_NUMBER};
const int kSupplierIds[6] = {varnexexe::IDC_SUPPLIER_NAME1,  varnexexe::IDC_SUPPLIER_NAME2,
                             varnexexe::IDC_SUPPLIER_STREET, varnexexe::IDC_SUPPLIER_ZIP_CODE,
                             varnexexe::IDC_SUPPLIER_CITY,   varnexexe::IDC_SUPPLIER_CUSTOMER_NUMBER};

QStringList companyTexts(const CompanyAddress &a)
{
    return {a.Name1, a.Name2, a.Street, a.Zipcode, a.City, a.Taxnumber};
}

QStringList supplierTexts(const SupplierAddress &a)
{
    return {a.Name1, a.Name2, a.Street, a.Zipcode, a.City, a.Customernumber};
}

TEST_F(GeneralSettingsDialogs, AddressesSaveAndReload)
{
    const QStringList company = {"Licht & Kraft KG", "", "Ringstr. 8a", "80331", "Muenchen", "143/222/00001"};
    const QStringList supplier = {"ElektroGross", "Filiale Sued", "Am Hafen 2", "28195", "Bremen", "99-1"};
    {
        CDlgPropertyAddress dialog(environment(), settings);
        open(dialog);
        screenshot(dialog, "dlgpropertyaddress");
        // Each field must first show its stored value before it gets the new text. The company's
        // empty Name2 checks that an empty field survives saving.
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(text(dialog, kCompanyIds[i]), companyTexts(settings.Company)[i]);
            EXPECT_EQ(text(dialog, kSupplierIds[i]), supplierTexts(settings.Supplier)[i]);
            setText(dialog, kCompanyIds[i], company[i]);
            setText(dialog, kSupplierIds[i], supplier[i]);
        }
        click(dialog, varnexexe::IDOK);
        ASSERT_EQ(dialog.result(), 1);
    }
    CGeneralSettings reloaded(folder.context);
    ASSERT_EQ(reloaded.Load(), 1);
    EXPECT_EQ(companyTexts(reloaded.Company), company);
    EXPECT_EQ(supplierTexts(reloaded.Supplier), supplier);

    CDlgPropertyAddress dialog(environment(), reloaded);
    open(dialog);
    EXPECT_EQ(text(dialog, varnexexe::IDC_COMPANY_NAME1), "Licht & Kraft KG");
    EXPECT_EQ(text(dialog, varnexexe::IDC_SUPPLIER_CUSTOMER_NUMBER), "99-1");
}

TEST_F(GeneralSettingsDialogs, AddressesCancelAndAFailedSave)
{
    const QStringList before = companyTexts(settings.Company);
    CDlgPropertyAddress dialog(environment(), settings);
    open(dialog);
    setText(dialog, varnexexe::IDC_COMPANY_NAME1, "Neu");
    click(dialog, varnexexe::IDCANCEL);
    EXPECT_EQ(companyTexts(settings.Company), before);
    // Cancel writes nothing, so base.ini never appears.
    EXPECT_FALSE(QFile::exists(folder.dataPath("base.ini")));

    ASSERT_TRUE(QDir(folder.dataPath("")).removeRecursively());
    // The same dialog object opens again and refills its controls from the settings.
    open(dialog);
    setText(dialog, varnexexe::IDC_COMPANY_NAME1, "Neu");
    click(dialog, varnexexe::IDOK);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompt.texts.size(), 1);
    // A failed save still leaves the new name in memory until Cancel restores it.
    EXPECT_EQ(settings.Company.Name1, "Neu");
    click(dialog, varnexexe::IDCANCEL);
    EXPECT_EQ(companyTexts(settings.Company), before);
}

TEST_F(GeneralSettingsDialogs, DefaultsShowAndStoreThePriceModeAndTheWindowSize)
{
    struct Case
    {
        // Index in the start price mode combo, the VAT tick, and the mask expected in the file.
        int priceItem;
        bool vat;
        std::int32_t stored;
    };
    const Case cases[] = {
        {0, false, PRICEMODE_PURCHASE},
        {1, true, PRICEMODE_SELLING | PRICEMODE_WITH_VAT},
        {2, false, PRICEMODE_LIST},
        {3, true, PRICEMODE_WITH_VAT},  // "ohne Preis" with "mit Mehrwertsteuer" stores 8
        {3, false, 0},
    };
    for (const Case &c : cases) {
        {
            CDlgPropertyGeneral dialog(environment(), settings);
            open(dialog);
            combo(dialog, varnexexe::IDC_START_PRICE_MODE)->setCurrentIndex(c.priceItem);
            check(dialog, varnexexe::IDC_WITH_VAT, c.vat);
            // The simple switch is off only for item 1, so both of its values make the round trip.
            check(dialog, varnexexe::IDC_SIMPLE_PRICE_SWITCH, c.priceItem != 1);
            // Window sizes 2 to 5 are chosen, each different from the fixture's 4.
            combo(dialog, varnexexe::IDC_WINDOW_SIZE)->setCurrentIndex(c.priceItem + 2);
            click(dialog, varnexexe::IDOK);
            ASSERT_EQ(dialog.result(), 1);
        }
        CGeneralSettings reloaded(folder.context);
        ASSERT_EQ(reloaded.Load(), 1);
        EXPECT_EQ(reloaded.StandardPriceMode, c.stored) << c.priceItem;
        EXPECT_EQ(reloaded.SimplePriceModeSwitch, c.priceItem != 1 ? 1 : 0);
        EXPECT_EQ(reloaded.WindowSize, c.priceItem + 2);

        CDlgPropertyGeneral dialog(environment(), reloaded);
        open(dialog);
        EXPECT_EQ(combo(dialog, varnexexe::IDC_START_PRICE_MODE)->currentIndex(), c.priceItem);
        EXPECT_EQ(isChecked(dialog, varnexexe::IDC_WITH_VAT), c.vat);
        EXPECT_EQ(combo(dialog, varnexexe::IDC_WINDOW_SIZE)->currentIndex(), c.priceItem + 2);
        // The window size combo has seven entries, indexes 0 to 6.
        EXPECT_EQ(combo(dialog, varnexexe::IDC_WINDOW_SIZE)->count(), 7);
    }
    EXPECT_TRUE(prompt.texts.isEmpty());
}

TEST_F(GeneralSettingsDialogs, ThePriceItemFollowsTheFirstBitSet)
{
    // The combo index depends only on the price bits, checked in a fixed order, so a mask with
    // several bits, such as 7, still picks one item. Bit 8 only ticks the VAT box, so 8 alone
    // gives item 3, the same as 0.
    const std::pair<std::int32_t, int> cases[] = {{7, 0}, {5, 1}, {1, 2}, {0, 3}, {8, 3}, {12, 1}};
    for (auto [mode, item] : cases) {
        settings.StandardPriceMode = mode;
        CDlgPropertyGeneral dialog(environment(), settings);
        open(dialog);
        EXPECT_EQ(combo(dialog, varnexexe::IDC_START_PRICE_MODE)->currentIndex(), item) << mode;
        EXPECT_EQ(isChecked(dialog, varnexexe::IDC_WITH_VAT), (mode & 8) != 0) << mode;
    }
}

TEST_F(GeneralSettingsDialogs, NoWindowSizeIsAProgramFaultAndKeepsTheDialogOpen)
{
    // Seven matches no entry of the seven-entry combo, so the combo opens with no current item.
    settings.WindowSize = 7;
    CDlgPropertyGeneral dialog(environment(), settings);
    open(dialog);
    screenshot(dialog, "dlgpropertygeneral");
    EXPECT_EQ(combo(dialog, varnexexe::IDC_WINDOW_SIZE)->currentIndex(), -1);
    click(dialog, varnexexe::IDOK);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompt.texts, QStringList{"Programmfehler: Datei:DlgPropertyVorgaben, Zeile:160"});
    // The fault report stops the save before any file is written; picking entry 0 then lets OK
    // close with 1.
    EXPECT_FALSE(QFile::exists(folder.dataPath("base.ini")));
    combo(dialog, varnexexe::IDC_WINDOW_SIZE)->setCurrentIndex(0);
    click(dialog, varnexexe::IDOK);
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(settings.WindowSize, 0);
}

TEST_F(GeneralSettingsDialogs, DefaultsCancelAfterAFailedSavePutsTheValuesBack)
{
    // With the data folder gone, OK shows one error, the dialog stays open, and Cancel must
    // restore all three values changed here.
    ASSERT_TRUE(QDir(folder.dataPath("")).removeRecursively());
    CDlgPropertyGeneral dialog(environment(), settings);
    open(dialog);
    combo(dialog, varnexexe::IDC_START_PRICE_MODE)->setCurrentIndex(0);
    check(dialog, varnexexe::IDC_SIMPLE_PRICE_SWITCH, false);
    combo(dialog, varnexexe::IDC_WINDOW_SIZE)->setCurrentIndex(1);
    click(dialog, varnexexe::IDOK);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(settings.WindowSize, 1);
    click(dialog, varnexexe::IDCANCEL);
    EXPECT_EQ(settings.StandardPriceMode, PRICEMODE_SELLING | PRICEMODE_WITH_VAT);
    EXPECT_EQ(settings.SimplePriceModeSwitch, 1);
    EXPECT_EQ(settings.WindowSize, 4);
}

}  // namespace

/*
 * Edits the VAT, the currency, the currency conversion and the calculation factors of each
 * discount group in the price settings. The dialog works on m_discounts, a sorted copy of the
 * discount list shown row for row, so a list row index is also an index into m_discounts. The
 * factor buttons change the selected records and refresh the cell texts. OnOK validates the two
 * numbers, copies everything into the settings and saves, and OnCancel restores the snapshot taken
 * in OnInitDialog.
 */
#include "window/gui/dlgpropertyprice.h"

#include "core/resources/stringids.h"
#include "core/stringtable.h"
#include "platform/gui/colorlistctrl.h"
#include "platform/gui/flatcombobox.h"
#include "platform/gui/listcolumns.h"
#include "platform/stringformat.h"
#include "window/gui/dialogtexts.h"
#include "window/gui/resources/dialogids.h"

#include <QCheckBox>

#include <utility>

namespace {

// These are the basis codes stored in the records, and DiscountFactorText names them.
constexpr int kBasisPurchase = 2;
constexpr int kBasisList = 1;

// One row of the group "Faktoren fuer markierte Rabattgruppen aendern".
struct FactorRow
{
    int button;
    int edit;
    int basisCombo;  // 0: the purchase price always rests on the list price
    double DiscountRecord::*factor;
    // This is null for the purchase row, which makes OnSetFactor skip the basis combo and leave
    // the record's basis untouched.
    std::int32_t DiscountRecord::*basis;
};

const FactorRow kFactorRows[4] = {
    {varnexexe::IDC_SET_PURCHASE, varnexexe::IDC_FACTOR_PURCHASE, 0, &DiscountRecord::EK, nullptr},
    {varnexexe::IDC_SET_SELLING1, varnexexe::IDC_FACTOR_SELLING1, varnexexe::IDC_BASIS_SELLING1, &DiscountRecord::VK1,
     &DiscountRecord::VK1Basis},
    {varnexexe::IDC_SET_SELLING2, varnexexe::IDC_FACTOR_SELLING2, varnexexe::IDC_BASIS_SELLING2, &DiscountRecord::VK2,
     &DiscountRecord::VK2Basis},
    {varnexexe::IDC_SET_SELLING3, varnexexe::IDC_FACTOR_SELLING3, varnexexe::IDC_BASIS_SELLING3, &DiscountRecord::VK3,
     &DiscountRecord::VK3Basis},
};

// The group read as a leading integer: "0", an empty group and one that does
// not start with a digit give 0.
bool isGroupZero(const QString &group)
{
    return platform::parseIntPrefix(group) == 0;
}

}  // namespace

void SortDiscountList(QList<DiscountRecord> &list)
{
    const qsizetype n = list.size();
    // Each pass compares every later record with position i and swaps when the later one is
    // smaller, so position i ends up with the smallest key. The producer pass runs last and
    // therefore sets the order between producers.
    const auto exchangeSort = [&](QString DiscountRecord::*key) {
        for (qsizetype i = 0; i + 1 < n; ++i)
            for (qsizetype j = i + 1; j < n; ++j)
                if (list[i].*key > list[j].*key)
                    std::swap(list[i], list[j]);
    };
    exchangeSort(&DiscountRecord::DiscountGroup);
    exchangeSort(&DiscountRecord::Producer);
    // Example: a producer's groups "5" and "0" sort to "0", "5". The "0" record then moves to the
    // end, giving "5", "0". Only the first such record is moved.
    for (qsizetype i = 0; i < n; ++i)
        if (isGroupZero(list[i].DiscountGroup)) {
            list.move(i, n - 1);
            break;
        }
}

// Example: factor 1.5 with basis 2 gives "1.50 x " followed by the purchase-price text, while
// basis 0 leaves just "1.50 x ".
QString DiscountFactorText(double factor, std::int32_t basis)
{
    QString name;
    if (basis == 1)
        name = GetString(varnexexe::IDS_LIST_PRICE);
    else if (basis == 2)
        name = GetString(varnexexe::IDS_PURCHASE_PRICE);
    else if (basis == 4)
        name = GetString(varnexexe::IDS_SELLING_PRICE);
    return platform::sformat(u"%.2f x %s", factor, name);
}

CDlgPropertyPrice::CDlgPropertyPrice(const DialogEnvironment &env, CPriceSettings &settings,
                                     QList<std::int32_t> columnPercents, QWidget *parent)
    : CVarnexDialog(env, varnexexe::IDD_PROPERTY_PRICE, QStringLiteral("DlgPropertyPrice"), parent),
      m_settings(settings), m_columnPercents(std::move(columnPercents)),
      m_list(control<CColorListCtrl>(varnexexe::IDC_DISCOUNT_LIST))
{
    // The column order must match RefreshListTexts: producer, group, purchase price, then selling
    // prices 1 to 3 in columns 3 to 5.
    if (m_list) {
        ShowGridLines(m_list);
        m_list->InsertColumn(0, GetString(varnexexe::IDS_MANUFACTURER), 90);
        m_list->InsertColumn(1, GetString(varnexexe::IDS_DISCOUNT_GROUP), 50);
        m_list->InsertColumn(2, GetString(varnexexe::IDS_PURCHASE_PRICE), 110);
        for (int i = 1; i <= 3; ++i)
            m_list->InsertColumn(2 + i, platform::sformat(u"%s %d", GetString(varnexexe::IDS_SELLING_PRICE), i), 110);
    }
    // Each button captures its own row index, which OnSetFactor uses to pick its entry in
    // kFactorRows.
    for (int i = 0; i < 4; ++i)
        OnButton(kFactorRows[i].button, [this, i] { OnSetFactor(i); });
    if (auto *box = control<QCheckBox>(varnexexe::IDC_CURRENCY_CONVERSION))
        connect(box, &QCheckBox::clicked, this, [this] { OnCurrencyConversion(); });
}

void CDlgPropertyPrice::OnInitDialog()
{
    m_startTax = m_settings.Tax;
    m_startCurrency = m_settings.Currency;
    m_startNotEUR = m_settings.NotEUR;
    m_startEURfactor = m_settings.EURfactor;
    m_startDiscounts = m_settings.DiscountList;

    // This is the working copy that the list shows and the factor buttons change; the settings
    // themselves are written only in OnOK.
    m_discounts = m_settings.DiscountList;
    SetItemText(varnexexe::IDC_VAT, platform::sformat(u"%.2f", m_settings.Tax));
    SetItemText(varnexexe::IDC_CURRENCY, m_settings.Currency);
    for (const FactorRow &row : kFactorRows) {
        SetItemText(row.edit, QString());
        if (auto *combo = control<CFlatComboBox>(row.basisCombo)) {
            combo->clear();
            // The item order fixes the mapping in OnSetFactor: item 0 stores basis 2 and item 1
            // stores basis 1.
            combo->addItem(GetString(varnexexe::IDS_PURCHASE_PRICE));  // basis 2
            combo->addItem(GetString(varnexexe::IDS_LIST_PRICE));      // basis 1
            combo->setCurrentIndex(0);
        }
    }
    if (auto *box = control<QCheckBox>(varnexexe::IDC_CURRENCY_CONVERSION)) {
        box->setChecked(m_settings.NotEUR != 0);
        if (m_settings.NotEUR)
            SetItemText(varnexexe::IDC_EURO_FACTOR, platform::sformat(u"%.4f", m_settings.EURfactor));
    }
    // This runs after the box has been set, so the factor edit's enabled state matches the box and
    // an unchecked box shows "1.0".
    OnCurrencyConversion();
    // Sorting comes before FillList, so that row i shows m_discounts[i].
    SortDiscountList(m_discounts);
    FillList();
    KeepListColumnWidths(m_list, m_columnPercents);
}

void CDlgPropertyPrice::OnCurrencyConversion()
{
    const auto *box = control<QCheckBox>(varnexexe::IDC_CURRENCY_CONVERSION);
    const bool on = box && box->isChecked();
    if (QWidget *edit = control(varnexexe::IDC_EURO_FACTOR))
        edit->setEnabled(on);
    if (!on)
        SetItemText(varnexexe::IDC_EURO_FACTOR, QStringLiteral("1.0"));
}

void CDlgPropertyPrice::FillList()
{
    if (!m_list)
        return;
    m_list->DeleteAllItems();
    // Rows are added empty and get their texts from RefreshListTexts, which the factor buttons
    // also call without rebuilding the rows.
    for (qsizetype i = 0; i < m_discounts.size(); ++i)
        m_list->InsertItem(int(i), QString());
    RefreshListTexts();
}

void CDlgPropertyPrice::RefreshListTexts()
{
    if (!m_list)
        return;
    // The loop is bounded by both counts, so neither the list nor the working copy is indexed past
    // its end.
    for (qsizetype i = 0; i < m_discounts.size() && i < m_list->GetItemCount(); ++i) {
        const DiscountRecord &r = m_discounts[i];
        const int row = int(i);
        m_list->SetItemText(row, 0, r.Producer);
        m_list->SetItemText(row, 1, r.DiscountGroup);
        m_list->SetItemText(row, 2, DiscountFactorText(r.EK, r.EKBasis));
        m_list->SetItemText(row, 3, DiscountFactorText(r.VK1, r.VK1Basis));
        m_list->SetItemText(row, 4, DiscountFactorText(r.VK2, r.VK2Basis));
        m_list->SetItemText(row, 5, DiscountFactorText(r.VK3, r.VK3Basis));
    }
}

void CDlgPropertyPrice::OnSetFactor(int factor)
{
    const FactorRow &row = kFactorRows[factor];
    // A text that is not a number ends the method here with nothing changed.
    const std::optional<double> value = ReadNumber(row.edit);
    if (!value)
        return;
    std::int32_t basis = 0;
    // Only the selling rows have a basis; the purchase row sets EK and keeps the record's basis.
    if (row.basis) {
        const auto *combo = control<CFlatComboBox>(row.basisCombo);
        const int item = combo ? combo->currentIndex() : -1;
        if (item < 0) {
            Message(GetString(varnexexe::IDS_ERR_NO_PRICE_BASIS));
            return;
        }
        // Example: on the VK2 row, the text "1.3" with combo item 1 sets VK2 to 1.3 and VK2Basis
        // to 1 on each selected record, and the cell then shows "1.30 x " with the list-price
        // text.
        basis = item == 0 ? kBasisPurchase : kBasisList;
    }
    if (!m_list)
        return;
    for (QTreeWidgetItem *item : m_list->selectedItems()) {
        const int index = m_list->indexOfTopLevelItem(item);
        if (index < 0 || index >= m_discounts.size())
            continue;
        DiscountRecord &r = m_discounts[index];
        r.*row.factor = *value;
        if (row.basis)
            r.*row.basis = basis;
    }
    RefreshListTexts();
}

bool CDlgPropertyPrice::OnOK()
{
    const std::optional<double> tax = ReadNumber(varnexexe::IDC_VAT);
    // Both numbers are read before any write, so a refused OK leaves the settings unchanged.
    if (!tax)
        return false;
    const auto *box = control<QCheckBox>(varnexexe::IDC_CURRENCY_CONVERSION);
    const bool conversion = box && box->isChecked();
    // With conversion off, the edit is not read and the stored factor is 1.0.
    const std::optional<double> factor = conversion ? ReadNumber(varnexexe::IDC_EURO_FACTOR) : 1.0;
    if (!factor)
        return false;

    m_settings.DiscountList = m_discounts;
    m_settings.Tax = *tax;
    m_settings.Currency = ItemText(varnexexe::IDC_CURRENCY);
    m_settings.NotEUR = conversion ? 1 : 0;
    m_settings.EURfactor = *factor;
    if (m_settings.Save())
        return true;
    Message(Text(DialogTexts::SettingsNotSaved));
    return false;
}

void CDlgPropertyPrice::OnCancel()
{
    m_settings.Tax = m_startTax;
    m_settings.Currency = m_startCurrency;
    m_settings.NotEUR = m_startNotEUR;
    m_settings.EURfactor = m_startEURfactor;
    m_settings.DiscountList = m_startDiscounts;
}

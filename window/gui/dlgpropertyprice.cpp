#include "window/gui/dlgpropertyprice.h"

#include "core/stringtable.h"
#include "platform/gui/colorlistctrl.h"
#include "platform/gui/flatcombobox.h"
#include "platform/stringformat.h"
#include "window/gui/dialogtexts.h"
#include "window/gui/listcolumns.h"

#include <QCheckBox>

#include <utility>

namespace {

constexpr int kList = 1008;
constexpr int kTax = 1074;
constexpr int kCurrency = 1080;
constexpr int kConversion = 1030;
constexpr int kEURfactor = 1096;

constexpr int kBasisPurchase = 2;
constexpr int kBasisList = 1;

// One row of the group "Faktoren fuer markierte Rabattgruppen aendern".
struct FactorRow
{
    int button;
    int edit;
    int basisCombo;  // 0: the purchase price always rests on the list price
    double DiscountRecord::*factor;
    std::int32_t DiscountRecord::*basis;
};

const FactorRow kFactorRows[4] = {
    {1019, 1090, 0, &DiscountRecord::EK, nullptr},
    {1020, 1095, 1100, &DiscountRecord::VK1, &DiscountRecord::VK1Basis},
    {1021, 1105, 1101, &DiscountRecord::VK2, &DiscountRecord::VK2Basis},
    {1022, 1109, 1102, &DiscountRecord::VK3, &DiscountRecord::VK3Basis},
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
    const auto exchangeSort = [&](QString DiscountRecord::*key) {
        for (qsizetype i = 0; i + 1 < n; ++i)
            for (qsizetype j = i + 1; j < n; ++j)
                if (list[i].*key > list[j].*key)
                    std::swap(list[i], list[j]);
    };
    exchangeSort(&DiscountRecord::DiscountGroup);
    exchangeSort(&DiscountRecord::Producer);
    for (qsizetype i = 0; i < n; ++i)
        if (isGroupZero(list[i].DiscountGroup)) {
            list.move(i, n - 1);
            break;
        }
}

QString DiscountFactorText(double factor, std::int32_t basis)
{
    QString name;
    if (basis == 1)
        name = GetString(4012);
    else if (basis == 2)
        name = GetString(4010);
    else if (basis == 4)
        name = GetString(4011);
    return platform::sformat(u"%.2f x %s", factor, name);
}

CDlgPropertyPrice::CDlgPropertyPrice(const DialogEnvironment &env, CPriceSettings &settings,
                                     QList<std::int32_t> columnPercents, QWidget *parent)
    : CVarnexDialog(env, IDD, QStringLiteral("DlgPropertyPrice"), parent)
    , m_settings(settings)
    , m_columnPercents(std::move(columnPercents))
    , m_list(control<CColorListCtrl>(kList))
{
    if (m_list) {
        ShowGridLines(m_list);
        m_list->InsertColumn(0, GetString(4008), 90);
        m_list->InsertColumn(1, GetString(4009), 50);
        m_list->InsertColumn(2, GetString(4010), 110);
        for (int i = 1; i <= 3; ++i)
            m_list->InsertColumn(2 + i, platform::sformat(u"%s %d", GetString(4011), i), 110);
    }
    for (int i = 0; i < 4; ++i)
        OnButton(kFactorRows[i].button, [this, i] { OnSetFactor(i); });
    if (auto *box = control<QCheckBox>(kConversion))
        connect(box, &QCheckBox::clicked, this, [this] { OnCurrencyConversion(); });
}

void CDlgPropertyPrice::OnInitDialog()
{
    m_startTax = m_settings.Tax;
    m_startCurrency = m_settings.Currency;
    m_startNotEUR = m_settings.NotEUR;
    m_startEURfactor = m_settings.EURfactor;
    m_startDiscounts = m_settings.DiscountList;

    m_discounts = m_settings.DiscountList;
    SetItemText(kTax, platform::sformat(u"%.2f", m_settings.Tax));
    SetItemText(kCurrency, m_settings.Currency);
    for (const FactorRow &row : kFactorRows) {
        SetItemText(row.edit, QString());
        if (auto *combo = control<CFlatComboBox>(row.basisCombo)) {
            combo->clear();
            combo->addItem(GetString(4010));  // basis 2
            combo->addItem(GetString(4012));  // basis 1
            combo->setCurrentIndex(0);
        }
    }
    if (auto *box = control<QCheckBox>(kConversion)) {
        box->setChecked(m_settings.NotEUR != 0);
        if (m_settings.NotEUR)
            SetItemText(kEURfactor, platform::sformat(u"%.4f", m_settings.EURfactor));
    }
    OnCurrencyConversion();
    SortDiscountList(m_discounts);
    FillList();
    SetListColumnWidths(m_list, m_columnPercents);
}

void CDlgPropertyPrice::OnCurrencyConversion()
{
    const auto *box = control<QCheckBox>(kConversion);
    const bool on = box && box->isChecked();
    if (QWidget *edit = control(kEURfactor))
        edit->setEnabled(on);
    if (!on)
        SetItemText(kEURfactor, QStringLiteral("1.0"));
}

void CDlgPropertyPrice::FillList()
{
    if (!m_list)
        return;
    m_list->DeleteAllItems();
    for (qsizetype i = 0; i < m_discounts.size(); ++i)
        m_list->InsertItem(int(i), QString());
    RefreshListTexts();
}

void CDlgPropertyPrice::RefreshListTexts()
{
    if (!m_list)
        return;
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
    double value = 0;
    if (!ReadNumber(row.edit, &value))
        return;
    std::int32_t basis = 0;
    if (row.basis) {
        const auto *combo = control<CFlatComboBox>(row.basisCombo);
        const int item = combo ? combo->currentIndex() : -1;
        if (item < 0) {
            Message(GetString(4014));
            return;
        }
        basis = item == 0 ? kBasisPurchase : kBasisList;
    }
    if (!m_list)
        return;
    for (QTreeWidgetItem *item : m_list->selectedItems()) {
        const int index = m_list->indexOfTopLevelItem(item);
        if (index < 0 || index >= m_discounts.size())
            continue;
        DiscountRecord &r = m_discounts[index];
        r.*row.factor = value;
        if (row.basis)
            r.*row.basis = basis;
    }
    RefreshListTexts();
}

bool CDlgPropertyPrice::OnOK()
{
    double tax = 0;
    if (!ReadNumber(kTax, &tax))
        return false;
    const auto *box = control<QCheckBox>(kConversion);
    const bool conversion = box && box->isChecked();
    double factor = 1.0;
    if (conversion && !ReadNumber(kEURfactor, &factor))
        return false;

    m_settings.DiscountList = m_discounts;
    m_settings.Tax = tax;
    m_settings.Currency = ItemText(kCurrency);
    m_settings.NotEUR = conversion ? 1 : 0;
    m_settings.EURfactor = factor;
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

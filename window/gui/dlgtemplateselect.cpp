/*
 * Fills the form-choice dialog from the form list, keeps heading, price and VAT box in step with
 * the selected form, and on OK copies the user's edits into the result. The constructor connects
 * the form combo's activation to OnSelchangeTemplate. OnInitDialog loads the list, fills both
 * combos and then applies the first form. OnOK reads the controls back into m_result, m_date and
 * m_hideArticleNumbers, which the getters give out afterwards.
 */
#include "window/gui/dlgtemplateselect.h"

#include "core/stringtable.h"
#include "platform/gui/flatcombobox.h"
#include "plugin-interface/pricemode.h"
#include "core/resources/stringids.h"
#include "window/gui/resources/dialogids.h"

#include <QCheckBox>
#include <QDate>

using namespace varnexexe;

namespace {

// The price combo's items: text id and PriceMode, in item order.
struct SelectPriceItem
{
    int textId;
    std::uint32_t priceMode;
};
constexpr SelectPriceItem kSelectPriceItems[] = {
    {IDS_LIST_PRICE, PRICEMODE_LIST},
    {IDS_PURCHASE_PRICE, PRICEMODE_PURCHASE},
    {IDS_SELLING_PRICE, PRICEMODE_SELLING},
    {IDS_NO_PRICE, 0},
};
// Index of the "no price" item. selectPriceIndex tests only the items before it, because its mode
// 0 would never pass a bit test.
constexpr int kSelectNoPrice = 3;

// Returns the first item whose mode bit is set in priceMode, so a mode carrying several price bits
// picks the earliest in item order. A mode with none of them gives the no-price item.
int selectPriceIndex(std::uint32_t priceMode)
{
    for (int i = 0; i < kSelectNoPrice; ++i)
        if (priceMode & kSelectPriceItems[i].priceMode)
            return i;
    return kSelectNoPrice;
}

}  // namespace

CDlgTemplateSelect::CDlgTemplateSelect(const DialogEnvironment &env, const CAppContext &context, QWidget *parent)
    : CVarnexDialog(env, IDD_TEMPLATE_SELECT, QStringLiteral("DlgTemplateSelect"), parent), m_forms(context)
{
    if (auto *combo = control<CFlatComboBox>(IDC_TEMPLATE))
        connect(combo, &QComboBox::activated, this, [this] { OnSelchangeTemplate(); });
}

void CDlgTemplateSelect::OnInitDialog()
{
    SetItemText(IDC_PRINT_DATE, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    m_forms.Load();
    if (auto *combo = control<CFlatComboBox>(IDC_TEMPLATE)) {
        combo->clear();
        for (const FormEntry &entry : m_forms.Entries)
            combo->addItem(entry.Name);
        // With no forms nothing is selected, and OnSelchangeTemplate and OnOK then see index -1
        // and do nothing.
        combo->setCurrentIndex(m_forms.Entries.isEmpty() ? -1 : 0);
    }
    if (auto *combo = control<CFlatComboBox>(IDC_PRICE)) {
        combo->clear();
        for (const SelectPriceItem &item : kSelectPriceItems)
            combo->addItem(GetString(item.textId));
        // Left unselected here; the OnSelchangeTemplate call below sets it from the first form.
        // With no forms it stays at -1, and OnOK then refuses.
        combo->setCurrentIndex(-1);
    }
    OnSelchangeTemplate();
}

void CDlgTemplateSelect::OnSelchangeTemplate()
{
    const auto *forms = control<CFlatComboBox>(IDC_TEMPLATE);
    const int index = forms ? forms->currentIndex() : -1;
    // Covers both no selection and an index beyond the loaded entries.
    if (index < 0 || index >= m_forms.Entries.size())
        return;
    const FormEntry &entry = m_forms.Entries[index];
    SetItemText(IDC_DOC_TITLE, entry.DocTitle);
    if (auto *combo = control<CFlatComboBox>(IDC_PRICE))
        combo->setCurrentIndex(selectPriceIndex(entry.PriceMode));
    if (auto *box = control<QCheckBox>(IDC_EPRICES_WITH_VAT))
        box->setChecked(entry.PriceMode & PRICEMODE_WITH_VAT);
}

bool CDlgTemplateSelect::OnOK()
{
    const auto *forms = control<CFlatComboBox>(IDC_TEMPLATE);
    const auto *prices = control<CFlatComboBox>(IDC_PRICE);
    const int index = forms ? forms->currentIndex() : -1;
    const int price = prices ? prices->currentIndex() : -1;
    // A form and one of the four price items must both be chosen; price may equal kSelectNoPrice.
    if (index < 0 || index >= m_forms.Entries.size() || price < 0 || price > kSelectNoPrice)
        return false;
    // Starts from a full copy of the chosen entry, so fields the dialog does not edit keep the
    // form's values.
    m_result = m_forms.Entries[index];
    m_date = ItemText(IDC_PRINT_DATE);
    m_result.DocTitle = ItemText(IDC_DOC_TITLE);
    // Replaces the whole mode, dropping the form's VAT bit; the box below may add it back.
    m_result.PriceMode = kSelectPriceItems[price].priceMode;
    const auto *withVat = control<QCheckBox>(IDC_EPRICES_WITH_VAT);
    // The VAT flag is kept only with a real price, so "no price" always gives PriceMode 0.
    if (withVat && withVat->isChecked() && price != kSelectNoPrice)
        m_result.PriceMode |= PRICEMODE_WITH_VAT;
    const auto *hide = control<QCheckBox>(IDC_HIDE_ARTICLE_NUMBERS);
    m_hideArticleNumbers = hide && hide->isChecked();
    return true;
}

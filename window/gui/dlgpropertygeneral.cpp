/*
 * Edits three general settings values: the standard price mode (one price item plus the VAT bit),
 * the simple price switch and the window size index. OnInitDialog snapshots the values and fills
 * two combos and two check boxes. OnOK checks the window size, rebuilds the values from the
 * controls, writes them into the settings and saves. OnCancel puts the snapshot back, which also
 * undoes values written by an OK whose save failed.
 */
#include "window/gui/dlgpropertygeneral.h"

#include "core/generalsettings.h"
#include "core/programfault.h"
#include "core/resources/stringids.h"
#include "core/stringtable.h"
#include "platform/gui/flatcombobox.h"
#include "plugin-interface/pricemode.h"
#include "window/gui/dialogtexts.h"
#include "window/gui/resources/dialogids.h"

#include <QCheckBox>

namespace {

// The price combo's items: text id and PriceMode, in item order.
struct PriceItem
{
    int textId;
    std::int32_t priceMode;
};
// The item order must match the indexes that priceIndex returns, and the "no price" item stores
// mode 0.
constexpr PriceItem kPriceItems[] = {
    {varnexexe::IDS_PURCHASE_PRICE, PRICEMODE_PURCHASE},
    {varnexexe::IDS_SELLING_PRICE, PRICEMODE_SELLING},
    {varnexexe::IDS_LIST_PRICE, PRICEMODE_LIST},
    {varnexexe::IDS_NO_PRICE, 0},
};

// "Maximiert", "Normal", then the five fixed sizes; the index is "WindowSize".
constexpr int kWindowSizeTexts[] = {varnexexe::IDS_WINDOW_MAXIMIZED, varnexexe::IDS_WINDOW_NORMAL,
                                    varnexexe::IDS_WINDOW_640X480,   varnexexe::IDS_WINDOW_800X600,
                                    varnexexe::IDS_WINDOW_1024X768,  varnexexe::IDS_WINDOW_1280X1024,
                                    varnexexe::IDS_WINDOW_1600X1200};

// Picks the combo item by testing bits in a fixed order, so purchase wins over selling and selling
// over list. For example, a mode with both the selling and the list bit set selects item 1, and a
// mode with none of the three bits selects item 3. The VAT bit plays no part here.
int priceIndex(std::int32_t priceMode)
{
    if (priceMode & PRICEMODE_PURCHASE)
        return 0;
    if (priceMode & PRICEMODE_SELLING)
        return 1;
    if (priceMode & PRICEMODE_LIST)
        return 2;
    return 3;
}

}  // namespace

CDlgPropertyGeneral::CDlgPropertyGeneral(const DialogEnvironment &env, CGeneralSettings &settings, QWidget *parent)
    : CVarnexDialog(env, varnexexe::IDD_PROPERTY_GENERAL, QStringLiteral("DlgPropertyGeneral"), parent),
      m_settings(settings)
{
}

void CDlgPropertyGeneral::OnInitDialog()
{
    m_startPriceMode = m_settings.StandardPriceMode;
    m_startSimpleSwitch = m_settings.SimplePriceModeSwitch;
    m_startWindowSize = m_settings.WindowSize;

    if (auto *combo = control<CFlatComboBox>(varnexexe::IDC_START_PRICE_MODE)) {
        combo->clear();
        for (const PriceItem &item : kPriceItems)
            combo->addItem(GetString(item.textId));
        combo->setCurrentIndex(priceIndex(m_settings.StandardPriceMode));
    }
    if (auto *box = control<QCheckBox>(varnexexe::IDC_WITH_VAT))
        box->setChecked(m_settings.StandardPriceMode & PRICEMODE_WITH_VAT);
    if (auto *box = control<QCheckBox>(varnexexe::IDC_SIMPLE_PRICE_SWITCH))
        box->setChecked(m_settings.SimplePriceModeSwitch != 0);
    if (auto *combo = control<CFlatComboBox>(varnexexe::IDC_WINDOW_SIZE)) {
        combo->clear();
        for (int id : kWindowSizeTexts)
            combo->addItem(GetString(id));
        const std::int32_t size = m_settings.WindowSize;
        // A stored size outside the seven items leaves the combo with no selection, which OnOK
        // then refuses.
        combo->setCurrentIndex(size >= 0 && size < combo->count() ? size : -1);
    }
}

bool CDlgPropertyGeneral::OnOK()
{
    const auto *windowSize = control<CFlatComboBox>(varnexexe::IDC_WINDOW_SIZE);
    // This check runs before anything is written, so a refused OK leaves the settings as they
    // were.
    if (!windowSize || windowSize->currentIndex() < 0) {
        ReportProgramFault(u"DlgPropertyVorgaben", 160);
        return false;
    }
    const auto *price = control<CFlatComboBox>(varnexexe::IDC_START_PRICE_MODE);
    const int index = price ? price->currentIndex() : -1;
    // Example: item 1 with the VAT box checked gives PRICEMODE_SELLING | PRICEMODE_WITH_VAT. A
    // missing combo or no selection gives 0, and the VAT bit is still added to that 0.
    std::int32_t priceMode = index >= 0 && index < int(std::size(kPriceItems)) ? kPriceItems[index].priceMode : 0;
    if (const auto *box = control<QCheckBox>(varnexexe::IDC_WITH_VAT); box && box->isChecked())
        priceMode |= PRICEMODE_WITH_VAT;
    const auto *simple = control<QCheckBox>(varnexexe::IDC_SIMPLE_PRICE_SWITCH);

    m_settings.StandardPriceMode = priceMode;
    m_settings.SimplePriceModeSwitch = simple && simple->isChecked() ? 1 : 0;
    m_settings.WindowSize = windowSize->currentIndex();
    if (m_settings.Save())
        return true;
    Message(Text(DialogTexts::SettingsNotSaved));
    return false;
}

void CDlgPropertyGeneral::OnCancel()
{
    m_settings.StandardPriceMode = m_startPriceMode;
    m_settings.SimplePriceModeSwitch = m_startSimpleSwitch;
    m_settings.WindowSize = m_startWindowSize;
}

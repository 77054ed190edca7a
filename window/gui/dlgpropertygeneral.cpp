#include "window/gui/dlgpropertygeneral.h"

#include "core/generalsettings.h"
#include "core/programfault.h"
#include "core/stringtable.h"
#include "platform/gui/flatcombobox.h"
#include "plugin-interface/pricemode.h"
#include "window/gui/dialogtexts.h"

#include <QCheckBox>

namespace {

constexpr int kPriceCombo = 1104;
constexpr int kDefaultsWithVat = 1111;
constexpr int kSimpleSwitch = 1105;
constexpr int kWindowSizeCombo = 1106;

// The price combo's items: text id and PriceMode, in item order.
struct PriceItem
{
    int textId;
    std::int32_t priceMode;
};
constexpr PriceItem kPriceItems[] = {
    {4010, PRICEMODE_PURCHASE},
    {4011, PRICEMODE_SELLING},
    {4012, PRICEMODE_LIST},
    {4060, 0},
};

// "Maximiert", "Normal", then the five fixed sizes; the index is "WindowSize".
constexpr int kWindowSizeTexts[] = {4061, 4062, 4063, 4064, 4065, 4066, 4067};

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
    : CVarnexDialog(env, IDD, QStringLiteral("DlgPropertyGeneral"), parent), m_settings(settings)
{
}

void CDlgPropertyGeneral::OnInitDialog()
{
    m_startPriceMode = m_settings.StandardPriceMode;
    m_startSimpleSwitch = m_settings.SimplePriceModeSwitch;
    m_startWindowSize = m_settings.WindowSize;

    if (auto *combo = control<CFlatComboBox>(kPriceCombo)) {
        combo->clear();
        for (const PriceItem &item : kPriceItems)
            combo->addItem(GetString(item.textId));
        combo->setCurrentIndex(priceIndex(m_settings.StandardPriceMode));
    }
    if (auto *box = control<QCheckBox>(kDefaultsWithVat))
        box->setChecked(m_settings.StandardPriceMode & PRICEMODE_WITH_VAT);
    if (auto *box = control<QCheckBox>(kSimpleSwitch))
        box->setChecked(m_settings.SimplePriceModeSwitch != 0);
    if (auto *combo = control<CFlatComboBox>(kWindowSizeCombo)) {
        combo->clear();
        for (int id : kWindowSizeTexts)
            combo->addItem(GetString(id));
        const std::int32_t size = m_settings.WindowSize;
        combo->setCurrentIndex(size >= 0 && size < combo->count() ? size : -1);
    }
}

bool CDlgPropertyGeneral::OnOK()
{
    const auto *windowSize = control<CFlatComboBox>(kWindowSizeCombo);
    if (!windowSize || windowSize->currentIndex() < 0) {
        ReportProgramFault(u"DlgPropertyVorgaben", 160);
        return false;
    }
    const auto *price = control<CFlatComboBox>(kPriceCombo);
    const int index = price ? price->currentIndex() : -1;
    std::int32_t priceMode = index >= 0 && index < int(std::size(kPriceItems)) ? kPriceItems[index].priceMode : 0;
    if (const auto *box = control<QCheckBox>(kDefaultsWithVat); box && box->isChecked())
        priceMode |= PRICEMODE_WITH_VAT;
    const auto *simple = control<QCheckBox>(kSimpleSwitch);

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

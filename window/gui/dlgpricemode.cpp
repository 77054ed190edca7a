/*
 * Lets the user choose the price display with four buttons. Each button stores the mode and closes
 * with done(1); every button except "none" also takes the VAT box's state.
 */
#include "window/gui/dlgpricemode.h"

#include "plugin-interface/pricemode.h"
#include "window/gui/resources/dialogids.h"

#include <QCheckBox>

namespace {
}

CDlgPriceMode::CDlgPriceMode(const DialogEnvironment &env, QWidget *parent)
    : CVarnexDialog(env, varnexexe::IDD_PRICE_MODE, QStringLiteral("DlgPriceMode"), parent)
{
    OnButton(varnexexe::IDC_PRICE_MODE_PURCHASE, [this] { Choose(PRICEMODE_PURCHASE, true); });
    OnButton(varnexexe::IDC_PRICE_MODE_SELLING, [this] { Choose(PRICEMODE_SELLING, true); });
    OnButton(varnexexe::IDC_PRICE_MODE_LIST, [this] { Choose(PRICEMODE_LIST, true); });
    OnButton(varnexexe::IDC_PRICE_MODE_NONE, [this] { Choose(0, false); });
}

void CDlgPriceMode::OnInitDialog()
{
    // Shows the preset from SetWithVat, so the caller sets it before exec.
    if (auto *box = control<QCheckBox>(varnexexe::IDC_WITH_VAT))
        box->setChecked(m_withVat);
}

void CDlgPriceMode::Choose(std::uint32_t priceMode, bool takeVatBox)
{
    // For "none", or when the box is not found, m_withVat keeps the preset.
    if (auto *box = control<QCheckBox>(varnexexe::IDC_WITH_VAT); box && takeVatBox)
        m_withVat = box->isChecked();
    m_priceMode = priceMode;
    done(1);
}

#include "window/gui/dlgpricemode.h"

#include "plugin-interface/pricemode.h"

#include <QCheckBox>

namespace {
constexpr int kPriceModeWithVat = 1111;
}

CDlgPriceMode::CDlgPriceMode(const DialogEnvironment &env, QWidget *parent)
    : CVarnexDialog(env, IDD, QStringLiteral("DlgPriceMode"), parent)
{
    OnButton(1133, [this] { Choose(PRICEMODE_PURCHASE, true); });
    OnButton(1134, [this] { Choose(PRICEMODE_SELLING, true); });
    OnButton(1135, [this] { Choose(PRICEMODE_LIST, true); });
    OnButton(1136, [this] { Choose(0, false); });
}

void CDlgPriceMode::OnInitDialog()
{
    if (auto *box = control<QCheckBox>(kPriceModeWithVat))
        box->setChecked(m_withVat);
}

void CDlgPriceMode::Choose(std::uint32_t priceMode, bool takeVatBox)
{
    if (auto *box = control<QCheckBox>(kPriceModeWithVat); box && takeVatBox)
        m_withVat = box->isChecked();
    m_priceMode = priceMode;
    done(1);
}

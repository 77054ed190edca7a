#pragma once
// "Preisanzeige" (dialog IDD_PRICE_MODE, key "DlgPriceMode"): the project's price
// display when simple switching is off. The caller presets the VAT box
// (SetWithVat) from bit 8 of the project's PriceMode and, when exec() gives 1,
// takes GetPriceMode() (2 purchase, 4 selling, 1 list, 0 none) and
// GetWithVat() (see CProjectDocument::SetPriceModeChoice). Escape and the
// close box give 2 and leave both as they were.

#include "window/gui/varnexdialog.h"

#include <cstdint>

class CDlgPriceMode : public CVarnexDialog
{
    Q_OBJECT
public:
    explicit CDlgPriceMode(const DialogEnvironment &env, QWidget *parent = nullptr);

    void SetWithVat(bool withVat) { m_withVat = withVat; }
    bool GetWithVat() const { return m_withVat; }
    std::uint32_t GetPriceMode() const { return m_priceMode; }

protected:
    void OnInitDialog() override;

private:
    // "ohne Preis" leaves the VAT box's value as it was.
    void Choose(std::uint32_t priceMode, bool takeVatBox);

    std::uint32_t m_priceMode = 0;
    bool m_withVat = false;
};

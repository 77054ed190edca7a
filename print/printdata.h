#pragma once
// The settings and totals of one print or export run. The device fonts of a
// print job live with the printing code, which alone draws.

#include "core/formlist.h"
#include "plugin-interface/pricemode.h"

#include <QString>

#include <cstdint>

struct PrintData
{
    std::int32_t DpiX = 0;  // pixels per inch of the print device, set when printing begins
    std::int32_t DpiY = 0;
    QString Date;  // "#DATE#", as typed in the form choice
    // The chosen form; DocTitle is the heading typed in the form choice
    // ("#DOC_TITLE#") and PriceMode the price choice made there.
    FormEntry Form;
    double TotalNet = 0;  // set when printing begins
    double TotalTax = 0;
    double TotalGross = 0;
    bool HideArticleNumbers = false;  // "Artikelnummern in Texten ausblenden"
};

// A PriceMode of 0 or 8 (VAT only) names no price: price texts stay empty
// and GAEB prices 0, while totals are still summed.
inline bool PriceModeShowsPrices(std::uint32_t priceMode)
{
    return priceMode != 0 && priceMode != PRICEMODE_WITH_VAT;
}

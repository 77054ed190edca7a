#pragma once
// PriceMode: the bit set of the price a project shows and a form prints, the
// same number in the settings files, the form list and between host and
// plug-ins. 0 means no price. When several of the first three bits are set,
// the list price goes before the purchase price before the selling price.

#include <cstdint>

constexpr std::uint32_t PRICEMODE_LIST = 1;
constexpr std::uint32_t PRICEMODE_PURCHASE = 2;
constexpr std::uint32_t PRICEMODE_SELLING = 4;  // at the project's selling-price level 1 to 3
constexpr std::uint32_t PRICEMODE_WITH_VAT = 8;

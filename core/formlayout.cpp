/*
 * Font lookup; the function-static default keeps the returned reference valid when the table is
 * empty.
 */
#include "core/formlayout.h"

const LogFont &FormLayout::FontFor(int fontNr) const
{
    static const LogFont defaultFont;
    if (Fonts.empty())
        return defaultFont;
    if (fontNr < 0 || std::size_t(fontNr) >= Fonts.size())
        return Fonts.front();
    return Fonts[std::size_t(fontNr)];
}

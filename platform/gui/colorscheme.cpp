/*
 * Reads the scheme's colour strings from a module and parses each one as a C integer literal.
 * ParseColorNumber skips white space and takes a sign and a base prefix. It then adds up digits in
 * 64 bits, capped just past the 32-bit range, and clamps the result by its sign. Load stores each
 * parsed string as a COLORREF and sets its group's flag.
 */
#include "platform/gui/colorscheme.h"

#include "platform/resourcemodule.h"

#include <limits>

namespace {

int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'z')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'Z')
        return u - u'A' + 10;
    // 99 is above every base, so any other character ends the number.
    return 99;
}

bool isCSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

}  // namespace

std::int32_t ParseColorNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && isCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    int base = 10;
    // A leading 0 selects octal and is itself read as a digit, so "017" gives 15 and "09" gives 0.
    if (i < text.size() && text[i] == u'0') {
        // "0x" counts as a prefix only when a hexadecimal digit follows; "0x"
        // alone is the number 0 followed by an "x".
        if (i + 2 < text.size() && (text[i + 1] == u'x' || text[i + 1] == u'X') && digitValue(text[i + 2]) < 16) {
            base = 16;
            i += 2;
        } else {
            base = 8;
        }
    }
    // The cap is one above the largest int32, so "-2147483648" reaches the minimum exactly.
    // "0x80000000" stops at the cap and then clamps to 2147483647.
    constexpr std::int64_t limit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const int d = digitValue(text[i]);
        if (d >= base)
            break;
        value = std::min(value * base + d, limit);
    }
    if (negative)
        return std::int32_t(std::max(-value, std::int64_t(std::numeric_limits<std::int32_t>::min())));
    return std::int32_t(std::min(value, std::int64_t(std::numeric_limits<std::int32_t>::max())));
}

CColorScheme::CColorScheme() = default;

void CColorScheme::Load(const platform::ResourceModule &module)
{
    struct Entry
    {
        int id;
        COLORREF *value;
        int *flag;
    };
    // The button and menu groups each share one flag between two strings, so either string alone
    // sets it.
    const Entry entries[] = {
        {8000, &DialogBkColor, &HasDialogBk},   {8001, &ButtonFaceColor, &HasButtonColors},
        {8002, &ButtonTextColor, &HasButtonColors}, {8003, &MenuColor1, &HasMenuColors},
        {8004, &MenuColor2, &HasMenuColors},    {8005, &BarBkColor, &HasBarBk},
    };
    for (const Entry &e : entries) {
        const QString text = module.string(e.id);
        if (text.isEmpty())
            continue;
        *e.value = COLORREF(ParseColorNumber(text));
        *e.flag = 1;
    }
}

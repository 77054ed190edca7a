/*
 * Tests the platform's printf-style formatting and number parsing. formatFixed and sformat are
 * compared with the C library's snprintf run in the "C" locale, then checked again with the
 * process and Qt locales switched to German. Further tests cover integer conversions, format
 * strings with missing, mismatched or unknown arguments, and the prefix and exact parsers of
 * doubles and 64-bit integers. Each table-driven check streams its format or input text into the
 * failure message, so a mismatch names its case.
 */
#include "platform/stringformat.h"

#include <QLocale>

#include <clocale>
#include <locale.h>
#include <cstdio>
#include <string>

#include "platform/testing/qtprinters.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The reference: C's own printf in the "C" locale, whatever locale the
// process runs in (Qt's application object takes the user's).
std::string cprintf(const char *fmt, double v)
{
    // newlocale and uselocale switch only the calling thread to a fresh "C" locale, so the
    // reference output uses '.' as the decimal point whatever the process locale is; the previous
    // thread locale is restored and the created one freed afterwards.
    const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    const locale_t previous = uselocale(c);
    // The longest output here is "%.10f" of 1e21, 22 digits, a point and 10 decimals, far below
    // 512; snprintf would truncate rather than write past the buffer.
    char buf[512];
    std::snprintf(buf, sizeof buf, fmt, v);
    uselocale(previous);
    freelocale(c);
    return buf;
}

}  // namespace

TEST(StringFormat, FixedMatchesCPrintf)
{
    // The values include decimal fractions with no exact binary form such as 0.285 and 2.675,
    // exact halves where the tie rule decides, a negative zero, the smallest subnormal and 1e21,
    // so the rounding, sign and large-magnitude paths are all compared.
    const double values[] = {0.0, -0.0, 0.125, 0.285, 9.495, 1.005, 2.675, -1.5, 1e21, 123456789.987654321,
                             5e-324, 0.5, 1.5, 2.5, -2.5, 8.33, 99999.995};
    for (double v : values) {
        for (int d : {0, 1, 2, 4, 6, 10}) {
            char fmt[16];
            // Builds "%.<d>f" for each precision, e.g. d = 4 gives "%.4f"; the doubled %% yields a
            // literal percent sign.
            std::snprintf(fmt, sizeof fmt, "%%.%df", d);
            EXPECT_EQ(formatFixed(v, d).toStdString(), cprintf(fmt, v)) << fmt << " " << v;
        }
        // Flags, width, exponent and general forms go through sformat with the same string given
        // to the reference, so "%-9.2f|" also checks that text after a conversion is copied.
        for (const char *fmt : {"%f", "%e", "%g", "%12.3f", "%-9.2f|", "%+.2f", "%010.2f", "% .1f", "%G", "%#.0f"})
            EXPECT_EQ(sformat(QString::fromLatin1(fmt), v).toStdString(), cprintf(fmt, v)) << fmt << " " << v;
    }
}

TEST(StringFormat, IndependentOfTheUsersLocale)
{
    // A null argument only queries the locale; the result is copied because a later setlocale call
    // may overwrite the buffer it points to.
    const char *old = std::setlocale(LC_ALL, nullptr);
    std::string saved = old ? old : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8");  // may not exist; then nothing changes
    // Qt's default locale is German too, so both the C and the Qt locale path would produce a
    // comma if formatFixed or parseDoubleExact consulted either of them.
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(formatFixed(1234.5, 2), QString("1234.50"));
    double v = 0;
    EXPECT_TRUE(parseDoubleExact(u"19.5", &v));
    EXPECT_EQ(v, 19.5);
    // Both locales are reset at the end so later tests in the same process see "C" again; the
    // checks above are EXPECTs, which do not abort, so the reset always runs.
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(StringFormat, Integers)
{
    struct Case { const char *fmt; QString got; const char *want; };
    // Each case is formatted when the table is built, and the format text is kept only for the
    // failure message. "%u" of -1 prints 4294967295 as unsigned 32-bit, "*" takes width 5 and
    // precision 3 from the arguments so 7 becomes "  007", and precision 0 with the value 0 prints
    // no digits, as in C.
    const Case cases[] = {
        {"%d", sformat(u"%d", -42), "-42"},
        {"%u", sformat(u"%u", -1), "4294967295"},
        {"%6.6d", sformat(u"%6.6d", 42), "000042"},
        {"%11.11d", sformat(u"%11.11d", 123), "00000000123"},
        {"%*.*d", sformat(u"%*.*d", 5, 3, 7), "  007"},
        {"%.2d", sformat(u"%.2d", 5), "05"},
        {"%x", sformat(u"%x", 255), "ff"},
        {"%08X", sformat(u"%08X", 0xBEEF), "0000BEEF"},
        {"%-4d|", sformat(u"%-4d|", 7), "7   |"},
        {"%+d", sformat(u"%+d", 7), "+7"},
        {"%.1d mm", sformat(u"%.1d mm", 0), "0 mm"},
        {"%.0d", sformat(u"%.0d", 0), ""},
        {"%ld", sformat(u"%ld", 3L), "3"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got.toStdString(), c.want) << c.fmt;
}

TEST(StringFormat, TextsFromTranslationsCannotCrash)
{
    EXPECT_EQ(sformat(u"Programmfehler: Datei:%s, Zeile:%s", "Doc", "12"),
              QString("Programmfehler: Datei:Doc, Zeile:12"));
    // Missing arguments format as empty text for %s and as zero for %d and %f, instead of being
    // read past the supplied arguments.
    EXPECT_EQ(sformat(u"%s %s %d %f", "only"), QString("only  0 0.000000"));  // missing arguments
    // A string given to %d is read for its leading number, so "12abc" gives 12.
    EXPECT_EQ(sformat(u"%d items", "12abc"), QString("12 items"));             // text where a number stood
    EXPECT_EQ(sformat(u"%s", 2.5), QString("2.5"));
    // A "%" followed by an unknown letter, or by nothing at all, is copied unchanged.
    EXPECT_EQ(sformat(u"Rabatt 5%, %y %", 1), QString("Rabatt 5%, %y %"));  // unknown conversions stay
    EXPECT_EQ(sformat(u"%.3s|%5s|%-5s|", "abcdef", "ab", "ab"), QString("abc|   ab|ab   |"));
    EXPECT_EQ(sformat(u"%c%c", u'\u00E4', 65), QString::fromUtf16(u"\u00E4A"));
    EXPECT_EQ(sformat(u"%%%d%%", 5), QString("%5%"));
    // An oversized width is clamped, here to an output of 4096 characters.
    EXPECT_EQ(sformat(u"%99999999999d", 1).size(), 4096);  // width bounded
}

TEST(StringFormat, ParsingDoubles)
{
    // `used` is how many characters the prefix parser consumed, leading spaces included; `exact`
    // says whether the whole text apart from surrounding spaces was a number.
    struct Case { const char16_t *text; double value; qsizetype used; bool exact; };
    // An exponent without digits is left unconsumed ("1e" uses 1). An overflowing exponent yields
    // 0 and is not exact, while an underflowing one yields 0 and is. Neither "inf" nor a hex
    // prefix is read as a number.
    const Case cases[] = {
        {u"19.5", 19.5, 4, true},     {u"  -1.25e2x", -125.0, 9, false}, {u"19,5", 19.0, 2, false},
        {u".5", 0.5, 2, true},        {u"5.", 5.0, 2, true},              {u"abc", 0.0, 0, false},
        {u"", 0.0, 0, false},         {u"1e", 1.0, 1, false},             {u"+3", 3.0, 2, true},
        {u"1e999", 0.0, 5, false},    {u"1e-999", 0.0, 6, true},          {u" 7 ", 7.0, 2, true},
        {u"inf", 0.0, 0, false},      {u"0x10", 0.0, 1, false},
    };
    for (const Case &c : cases) {
        // `used` starts at -1, which no case expects, so a parser that never writes it is caught.
        qsizetype used = -1;
        EXPECT_EQ(parseDoublePrefix(c.text, &used), c.value) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(used, c.used) << QString::fromUtf16(c.text).toStdString();
        double v = -1;
        EXPECT_EQ(parseDoubleExact(c.text, &v), c.exact) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(StringFormat, ParsingIntegers)
{
    bool found = false;
    EXPECT_EQ(parseIntPrefix(u"  -42abc", &found), -42);
    EXPECT_TRUE(found);
    EXPECT_EQ(parseIntPrefix(u"x1", &found), 0);
    EXPECT_FALSE(found);
    // A value too large for int64 saturates to the maximum in the prefix parser, whereas
    // parseIntExact rejects the same text below.
    EXPECT_EQ(parseIntPrefix(u"99999999999999999999999"), std::numeric_limits<std::int64_t>::max());
    std::int64_t v = 0;
    EXPECT_TRUE(parseIntExact(u" 12 ", &v));
    EXPECT_EQ(v, 12);
    EXPECT_FALSE(parseIntExact(u"12a", &v));
    EXPECT_FALSE(parseIntExact(u"-", &v));
    EXPECT_FALSE(parseIntExact(u"99999999999999999999999", &v));
    // The bounds of the type, exactly and one beyond.
    EXPECT_TRUE(parseIntExact(u"9223372036854775807", &v));
    EXPECT_EQ(v, std::numeric_limits<std::int64_t>::max());
    EXPECT_TRUE(parseIntExact(u"-9223372036854775808", &v));
    EXPECT_EQ(v, std::numeric_limits<std::int64_t>::min());
    EXPECT_TRUE(parseIntExact(u"+7", &v));
    EXPECT_EQ(v, 7);
    EXPECT_FALSE(parseIntExact(u"9223372036854775808", &v));
    EXPECT_FALSE(parseIntExact(u"-9223372036854775809", &v));
    EXPECT_FALSE(parseIntExact(u"+-1", &v));
}

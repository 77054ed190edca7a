/*
 * Tests the text form of numbering rules, one "level;pattern;start;step;separator" line per level,
 * in both directions. Writing sorts the lines by level and joins them with CR LF, with no final
 * break. Reading skips empty lines, lets a later line for the same level win and fills missing
 * fields with 0 or empty text. It refuses the whole text when a number field is no unsigned 32-bit
 * whole number and reports that field's line and text. ParseUnsigned32 is checked on its own for
 * the same kinds of numbers.
 */
#include "window/gui/numberingtext.h"

#include "platform/testing/qtprinters.h"

#include <gtest/gtest.h>

namespace {

using Rules = std::map<std::uint32_t, NumberingRule>;

NumberingRule rule(const char *pattern, std::uint32_t start, std::uint32_t step, const char *separator)
{
    NumberingRule r;
    r.Pattern = QString::fromUtf8(pattern);
    r.StartValue = start;
    r.Step = step;
    r.Separator = QString::fromUtf8(separator);
    return r;
}

TEST(NumberingText, RulesBecomeOneLinePerLevelAndComeBackUnchanged)
{
    CNumberingRules rules;
    // Levels set out of order come out sorted as 0, 1, 2, 4000000000, and the empty rule at level
    // 1 still writes its line, "1;;0;0;".
    rules.SetRule(2, rule("P###", 10, 10, "-"));
    rules.SetRule(0, rule("#", 1, 1, "."));
    rules.SetRule(1, rule("", 0, 0, ""));
    rules.SetRule(4000000000u, rule("%s%d", 4294967295u, 7, " / "));  // a pattern is text, never a format

    const QString text = NumberingRulesToText(rules);
    EXPECT_EQ(text, "0;#;1;1;.\r\n1;;0;0;\r\n2;P###;10;10;-\r\n4000000000;%s%d;4294967295;7; / ");
    const NumberingTextResult back = NumberingRulesFromText(text);
    ASSERT_FALSE(back.Error);
    EXPECT_EQ(back.Rules, rules.GetRules());
    // No rules give an empty text, not an empty line.
    EXPECT_EQ(NumberingRulesToText(CNumberingRules()), "");
}

TEST(NumberingText, LinesAreReadWholeAndEmptyLinesAreSkipped)
{
    const QString longPattern = QString(120, u'#');
    struct Case
    {
        const char *name;
        QString text;
        Rules expected;
    };
    const Case cases[] = {
        {"final Enter", "0;#;1;1;.\r\n", {{0, rule("#", 1, 1, ".")}}},
        {"empty and blank lines", "\n1;A#;5;5;\n   \n\r\n2;#;1;1;-", {{1, rule("A#", 5, 5, "")}, {2, rule("#", 1, 1, "-")}}},
        {"later line of a level wins", "2;#;1;1;.\n2;##;3;4;/", {{2, rule("##", 3, 4, "/")}}},
        {"missing fields", "3;#", {{3, rule("#", 0, 0, "")}}},
        {"empty numbers are 0", ";#;;;.", {{0, rule("#", 0, 0, ".")}}},
        {"blanks around numbers", " 1 ; # ; 2 ;3 ;.", {{1, rule(" # ", 2, 3, ".")}}},
        {"further fields ignored", "1;#;1;1;.;x;y", {{1, rule("#", 1, 1, ".")}}},
        {"line longer than 100 characters", "1;" + longPattern + ";1;1;.", {{1, rule(qPrintable(longPattern), 1, 1, ".")}}},
        {"CR alone ends a line", "1;#;1;1;.\r2;#;1;1;.", {{1, rule("#", 1, 1, ".")}, {2, rule("#", 1, 1, ".")}}},
        {"nothing", "", {}},
    };
    for (const Case &c : cases) {
        const NumberingTextResult read = NumberingRulesFromText(c.text);
        ASSERT_FALSE(read.Error) << c.name;
        EXPECT_EQ(read.Rules, c.expected) << c.name;
    }
}

TEST(NumberingText, AFieldThatIsNoWholeNumberIsRefusedWithItsLine)
{
    struct Case
    {
        const char *text;
        int line;
        const char *field;
    };
    const Case cases[] = {
        {"1,3;#;1;1;.", 1, "1,3"},
        {"1;#;1;1;.\n\n2;#;1.5;1;.", 3, "1.5"},
        {"1;#;1;x;.", 1, "x"},
        {"-1;#;1;1;.", 1, "-1"},
        {"1;#;4294967296;1;.", 1, "4294967296"},
        {"1;#;10 0;1;.", 1, "10 0"},
    };
    for (const Case &c : cases) {
        const NumberingTextResult read = NumberingRulesFromText(c.text);
        ASSERT_TRUE(read.Error) << c.text;
        EXPECT_EQ(read.Error->Line, c.line) << c.text;
        EXPECT_EQ(read.Error->Field, c.field) << c.text;
        // A refused text returns no rules at all, not even those from the lines before the error.
        EXPECT_TRUE(read.Rules.empty()) << c.text;
    }
}

TEST(NumberingText, UnsignedNumbers)
{
    // An empty text reads as 0, not as a refusal. Blanks around a number are allowed, and
    // 4294967295 is the largest value accepted.
    EXPECT_EQ(ParseUnsigned32(""), 0u);
    EXPECT_EQ(ParseUnsigned32(" 4294967295 "), 4294967295u);
    for (const char *bad : {"4294967296", "-0x1", "1e3", "12a", "-5"})
        EXPECT_FALSE(ParseUnsigned32(bad)) << bad;
}

}  // namespace

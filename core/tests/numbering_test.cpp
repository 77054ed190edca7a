/*
 * Drives position numbering both end to end and piece by piece. A table of sequences is loaded
 * into a fresh project, with optional per-level rules, and renumbered, and the resulting number
 * strings are compared. Separate tests query the rule table's fallbacks. Others drive the counter
 * directly through its push, pop and next calls, including its limits on depth, level count and
 * number length.
 */
#include "core/positioncounter.h"
#include "core/projectdata.h"

#include "core/testing/fakeplugin.h"

#include "platform/testing/qtprinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace testing_support;

namespace {

// One position to add: its flags, its title level, and a typed number with the flag that enables
// it. The four are passed to makeContainer in that order, after the fixed first argument 3.
struct Pos
{
    std::uint32_t flags;
    std::uint32_t level = 0;
    std::int32_t manualFlag = 0;
    QString manual = QString();
};

// A numbering rule and the level it is set for.
struct Rule
{
    std::uint32_t level;
    NumberingRule rule;
};

// One named case: the rules, the positions in order, and the number each position is expected to
// get, with an empty string for an unnumbered one.
struct Sequence
{
    const char *name;
    std::vector<Rule> rules;
    std::vector<Pos> positions;
    QStringList numbers;
};

// Shorthands for a level-1 title, a priced position and a title sum, used throughout the table.
const Pos T1{kTitle, 1};
const Pos P{kPriced};
const Pos S{kTitleSum};

// Builds a new project on every call, so no counter state carries over between sequences. The
// renumbering must report 1, and the numbers come back in position order.
QStringList renumber(const std::vector<Rule> &rules, const std::vector<Pos> &positions)
{
    CProjectData project;
    for (const Rule &r : rules)
        project.NumberingRules.SetRule(r.level, r.rule);
    for (const Pos &p : positions)
        project.AddPosition(makeContainer(3, p.flags, p.level, p.manualFlag, p.manual));
    FakePlugIn plugin;
    EXPECT_EQ(project.RenumberPositions(0, plugin), 1);
    QStringList numbers;
    for (const ProjectPosition &entry : project.GetPositions())
        numbers << entry.Number;
    return numbers;
}

}  // namespace

TEST(Numbering, Sequences)
{
    // Pattern, start value, step and separator: with start 10 and step 10, the first value 10 is
    // padded to 010 and the next is 020.
    const NumberingRule threeDigits{u"###"_s, 10, 10, u"."_s};
    // Worked case "level 0 ###": the title gets 010, its positions 010.010 and 010.020, and the
    // sum none. The second title gets 020 and restarts its positions at 010. A marker "m40" sets
    // the counter, so the next position gets 41, or 050 under ### with step 10.
    const Sequence sequences[] = {
        {"no rules", {}, {T1, P, P, S, T1, P}, {"1", "1.1", "1.2", "", "2", "2.1"}},
        {"level 0 ###", {{0, threeDigits}}, {T1, P, P, S, T1, P}, {"010", "010.010", "010.020", "", "020", "020.010"}},
        {"level 2 P###", {{2, {u"P###"_s, 10, 10, u"."_s}}}, {T1, P, P, P}, {"1", "1.P010", "1.P020", "1.P030"}},
        {"levels in between show 0", {}, {T1, {kTitle, 3}, P}, {"1", "1.0.1", "1.0.1.1"}},
        {"a title drops deeper levels",
         {},
         {T1, {kTitle, 2}, {kTitle, 3}, P, T1, {kTitle, 2}},
         {"1", "1.1", "1.1.1", "1.1.1.1", "2", "2.1"}},
        {"title of level 0 nests", {}, {T1, {kTitle, 0}, P}, {"1", "1.1", "1.1.1"}},
        {"typed number shown as typed", {}, {P, {kPriced, 0, 1, u"A.17"_s}, P}, {"1", "A.17", "2"}},
        {"marker sets the counter", {}, {{kPriced, 0, 1, u"m40"_s}, P}, {"40", "41"}},
        {"marker with ###", {{0, threeDigits}}, {{kPriced, 0, 1, u"m40"_s}, P}, {"040", "050"}},
        {"marker at level 2", {}, {T1, {kPriced, 0, 1, u"m7"_s}, P}, {"1", "1.7", "1.8"}},
        {"empty typed number", {}, {P, {kPriced, 0, 1, QString()}, P}, {"1", "", "2"}},
        {"typed number without the flag is ignored", {}, {{kPriced, 0, 0, u"X"_s}, P}, {"1", "2"}},
        {"text lines take no number", {}, {P, {kTextLine}, P}, {"1", "", "2"}},
        {"numbered title sum", {}, {T1, P, {kTitleSum & ~POSFLAG_NO_NUMBER}, P}, {"1", "1.1", "1.2", "2"}},
        {"unmatched title sum stays at level 1", {}, {P, S, P}, {"1", "", "2"}},
        {"start value 0 restarts", {{0, {u"#"_s, 0, 5, u"."_s}}}, {P, P}, {"0", "0"}},
        {"pattern without #", {{0, {u"X"_s, 1, 1, u"."_s}}}, {P}, {"X"}},
        {"percent sign is text", {{0, {u"%s%d#"_s, 1, 1, u"."_s}}}, {P}, {"%s%d1"}},
        {"empty pattern", {{1, {QString(), 1, 1, u"."_s}}}, {T1, P}, {"", ".1"}},
    };
    for (const Sequence &s : sequences)
        EXPECT_EQ(renumber(s.rules, s.positions), s.numbers) << s.name;
}

TEST(Numbering, RuleLookupFallsBackToLevel0ThenDefaults)
{
    CNumberingRules rules;
    EXPECT_EQ(rules.GetStartValue(3), 1u);
    EXPECT_EQ(rules.GetStep(3), 1u);
    EXPECT_EQ(rules.GetSeparator(3), u"."_s);
    EXPECT_EQ(rules.FormatLevel(3, 12), u"12"_s);
    EXPECT_EQ(rules.GetMarker(), u'm');
    EXPECT_EQ(rules.GetManualNumberStep(), 10u);

    // Level 1 has no rule of its own and takes level 0's, so "##" pads 3 to 03. Level 5 likewise
    // takes level 0's separator.
    rules.SetRule(0, {u"##"_s, 5, 2, u"-"_s});
    rules.SetRule(2, {u"a###b"_s, 7, 3, u"/"_s});
    EXPECT_EQ(rules.FormatLevel(1, 3), u"03"_s);
    EXPECT_EQ(rules.FormatLevel(1, 12345), u"12345"_s);  // a longer value is written whole
    EXPECT_EQ(rules.FormatLevel(2, 4), u"a004b"_s);
    EXPECT_EQ(rules.GetStartValue(2), 7u);
    EXPECT_EQ(rules.GetSeparator(5), u"-"_s);
    // Setting a level again replaces its rule instead of adding one, so the table still holds two.
    rules.SetRule(2, {u"#"_s, 1, 1, u"."_s});
    EXPECT_EQ(rules.GetRules().size(), 2u);
    EXPECT_EQ(rules.FormatLevel(2, 4), u"4"_s);
}

TEST(Numbering, CounterReportsLevelAndCounters)
{
    CNumberingRules rules;
    CPositionCounter counter(rules);
    // Popping with no pushed level returns 0 rather than failing.
    EXPECT_EQ(counter.PopLevel(), 0);
    QString number;
    counter.NextNumber(number);
    // After one number at level 0, two pushes reach level 2 with no number taken at level 1, which
    // therefore shows 0.
    counter.PushLevel();
    counter.PushLevel();
    int level = -1;
    // The preset 99 shows that the list is overwritten, not appended to.
    QList<std::uint32_t> counters{99};
    EXPECT_EQ(counter.NextNumber(number, &level, &counters), 1);
    EXPECT_EQ(number, u"1.0.1"_s);
    EXPECT_EQ(level, 2);
    EXPECT_EQ(counters, (QList<std::uint32_t>{1, 0, 1}));

    // A body with the manual flag set takes its typed text as the number.
    PositionBody typed;
    typed.ManualNumberFlag = 1;
    typed.ManualNumber = u"B.2"_s;
    counters = {99};
    EXPECT_EQ(counter.NextNumber(number, &level, &counters, &typed), 1);
    EXPECT_EQ(number, u"B.2"_s);
    EXPECT_EQ(counters, (QList<std::uint32_t>{99}));  // none reported
}

TEST(Numbering, DepthAndLengthAreBounded)
{
    CNumberingRules rules;
    CPositionCounter counter(rules);
    // An oversized depth is clamped, so the reported counters stop at kMaxTitleLevel.
    counter.SetDepth(0xFFFFFFFF);
    QList<std::uint32_t> counters;
    QString number;
    counter.NextNumber(number, nullptr, &counters);
    EXPECT_EQ(counters.size(), qsizetype(CPositionCounter::kMaxTitleLevel));
    // Pushing past the limit stops at kMaxLevels counters.
    for (int i = 0; i < 10; ++i)
        counter.PushLevel();
    counter.NextNumber(number, nullptr, &counters);
    EXPECT_EQ(counters.size(), CPositionCounter::kMaxLevels);

    // Forty pad characters plus a forty-character separator would exceed the cap, so the number is
    // cut to kMaxNumberLength.
    rules.SetRule(0, {QString(40, u'#'), 1, 1, QString(40, u'.')});
    counter.NextNumber(number);
    EXPECT_EQ(number.size(), CPositionCounter::kMaxNumberLength);
}

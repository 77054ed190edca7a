/*
 * Exercises CProjectData: the list operations and the change kind and entry flags each one leaves,
 * the renumbering pass that gives titles and positions outline numbers and asks a plug-in to
 * refresh flagged entries, container decoding, number lookup and the suggestion of the next typed
 * number. FakePlugIn records in calls the index of each entry it is asked to refresh, and it can
 * be told to refuse plug-in types. The RefreshCascade fixture builds a seven-entry list and
 * renumbers it once, so each of its tests sees only the refreshes that its own changes cause.
 */
#include "core/projectdata.h"

#include "core/testing/fakeplugin.h"

#include "platform/testing/qtprinters.h"

#include "plugin-interface/testing/streambytes.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace testing_support;

namespace {

constexpr std::uint32_t kTitlePlugIn = 2;
constexpr std::uint32_t kFreePlugIn = 3;

// Title, two positions, title sum, title, position, title sum.
class RefreshCascade : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each tuple gives plug-in type, flags and level. Titles use level 1 and everything else
        // level 0, which gives index 0 title, 1–2 priced, 3 sum, 4 title, 5 priced, 6 sum.
        for (auto [typ, flags, level] : {std::tuple{kTitlePlugIn, kTitle, 1u}, {kFreePlugIn, kPriced, 0u},
                                         {kFreePlugIn, kPriced, 0u}, {kTitlePlugIn, kTitleSum, 0u},
                                         {kTitlePlugIn, kTitle, 1u}, {kFreePlugIn, kPriced, 0u},
                                         {kTitlePlugIn, kTitleSum, 0u}})
            project.AddPosition(makeContainer(typ, flags, level));
        // The first pass over this list refreshes every sum; clearing calls afterwards lets each
        // test start from an empty record.
        ASSERT_EQ(project.RenumberPositions(0, plugin), 1);
        plugin.calls.clear();
    }

    // Collects each entry's Number in list order; sums get an empty number.
    QStringList numbers() const
    {
        QStringList out;
        for (const ProjectPosition &entry : project.GetPositions())
            out << entry.Number;
        return out;
    }

    CProjectData project;
    FakePlugIn plugin;
};

}  // namespace

TEST(ProjectData, ListOperationsAndTheirEntries)
{
    CProjectData project;
    EXPECT_EQ(project.GetLastChange(), CProjectData::ChangeNone);
    EXPECT_EQ(project.PriceLevel, 1);
    // On an empty list index 0 is the end, so InsertPosition refuses it with 0 and adds nothing.
    EXPECT_EQ(project.InsertPosition(0, makeContainer(3, kPriced)), 0);  // at the end: not an insert
    // makeContainer's later arguments are level, typed-number flag, typed number and body text,
    // here "a".
    EXPECT_EQ(project.AddPosition(makeContainer(3, kPriced, 0, 0, {}, u"a"_s)), 1);
    EXPECT_EQ(project.GetLastChange(), CProjectData::ChangeAppend);
    // AddPosition returns 1 each time, and a freshly added entry is unchanged, valid and unmarked.
    EXPECT_EQ(project.AddPosition(makeContainer(3, kPriced, 0, 0, {}, u"b"_s)), 1);
    const ProjectPosition &appended = project.GetPosition(1);
    EXPECT_EQ(appended.Changed, 0);
    EXPECT_EQ(appended.Valid, 1);
    EXPECT_EQ(appended.Marked, 0);

    FakePlugIn plugin;
    project.RenumberPositions(0, plugin);
    // After renumbering, "b" at index 1 carries number "2" and is then marked; the insert below
    // pushes it to index 2.
    project.SetMarked(1, true);

    // Unlike appending, inserting sets Changed on the new entry.
    EXPECT_EQ(project.InsertPosition(1, makeContainer(3, kPriced, 0, 0, {}, u"c"_s)), 1);
    EXPECT_EQ(project.GetLastChange(), CProjectData::ChangeInsert);
    EXPECT_EQ(project.GetPosition(1).Changed, 1);
    EXPECT_EQ(bodyOf(project.GetPosition(1).Container).Texts[0].Texts[0], u"c"_s);

    const CByteBuffer replacement = makeContainer(3, kPriced, 0, 0, {}, u"d"_s);
    // ReplacePosition swaps only the container bytes, so the number and mark of "b" stay and
    // Changed is set. Index 3 is past the end of the three entries, so the next replace and the
    // first delete both return 0.
    EXPECT_EQ(project.ReplacePosition(2, replacement), 1);
    EXPECT_EQ(project.GetLastChange(), CProjectData::ChangeReplace);
    const ProjectPosition &replaced = project.GetPosition(2);
    EXPECT_EQ(bytesOf(replaced.Container), bytesOf(replacement));
    EXPECT_EQ(replaced.Number, u"2"_s);  // kept
    EXPECT_EQ(replaced.Marked, 1);       // kept
    EXPECT_EQ(replaced.Changed, 1);
    EXPECT_EQ(project.ReplacePosition(3, replacement), 0);

    EXPECT_EQ(project.DeletePosition(3), 0);
    EXPECT_EQ(project.DeletePosition(0), 1);
    EXPECT_EQ(project.GetLastChange(), CProjectData::ChangeDelete);
    // A delete leaves the list needing a refresh, with two entries remaining.
    EXPECT_TRUE(project.GetNeedsRefresh());
    EXPECT_EQ(project.GetPositionCount(), 2);
    project.ClearMarks();
    EXPECT_EQ(project.GetPosition(1).Marked, 0);
    // Clear reports success and resets the last change to ChangeNone.
    EXPECT_EQ(project.Clear(), 1);
    EXPECT_EQ(project.GetPositionCount(), 0);
    EXPECT_EQ(project.GetLastChange(), CProjectData::ChangeNone);
}

TEST_F(RefreshCascade, FirstRenumberingRefreshedEverySumAndAnUnchangedListNone)
{
    // Titles count 1 and 2, their priced children 1.1, 1.2 and 2.1, and sums stay unnumbered. The
    // refresh rewrote the last sum's container, whose RangeFirst now reads 6, its own index. A
    // second pass over the unchanged list asks for no refresh.
    EXPECT_EQ(numbers(), QStringList({"1", "1.1", "1.2", "", "2", "2.1", ""}));
    EXPECT_EQ(bodyOf(project.GetPosition(6).Container).RangeFirst, 6u);
    EXPECT_EQ(project.RenumberPositions(0, plugin), 1);
    EXPECT_TRUE(plugin.calls.empty());
}

TEST_F(RefreshCascade, InsertBeforeATitleRefreshesItsSumAndEveryLaterSum)
{
    // An extra sum lands at index 7; it is refreshed and cleared from calls before the change
    // under test.
    project.AddPosition(makeContainer(kTitlePlugIn, kTitleSum));  // a second sum at the end
    project.RenumberPositions(0, plugin);
    plugin.calls.clear();

    // Inserting a top-level priced entry at 4 shifts the second title to 5, so the new entry is
    // numbered "2" and the title "3". Only the sums at 7 and 8 are refreshed, not the sum at 3
    // before the insert. Renumbering clears the new entry's Changed, and the refreshes leave
    // ChangeReplace as the last change.
    project.InsertPosition(4, makeContainer(kFreePlugIn, kPriced));
    EXPECT_EQ(project.RenumberPositions(0, plugin), 1);
    EXPECT_EQ(plugin.calls, (std::vector<std::uint32_t>{7, 8}));
    EXPECT_EQ(numbers(), QStringList({"1", "1.1", "1.2", "", "2", "3", "3.1", "", ""}));
    EXPECT_EQ(project.GetPosition(4).Changed, 0);
    EXPECT_EQ(project.GetLastChange(), CProjectData::ChangeReplace);
}

TEST_F(RefreshCascade, DeleteRefreshesEveryFlaggedPosition)
{
    // Deleting priced entry 5 leaves 0 title, 1–2 priced, 3 sum, 4 title, 5 sum. Both sums are
    // refreshed, the flag is cleared, and a further pass refreshes nothing.
    project.DeletePosition(5);
    EXPECT_EQ(project.RenumberPositions(0, plugin), 1);
    EXPECT_EQ(plugin.calls, (std::vector<std::uint32_t>{3, 5}));
    EXPECT_FALSE(project.GetNeedsRefresh());
    plugin.calls.clear();
    project.RenumberPositions(0, plugin);
    EXPECT_TRUE(plugin.calls.empty());
}

TEST_F(RefreshCascade, AppendWithoutRefreshFlagRefreshesNothing)
{
    // A priced entry after the last sum is numbered "3" at the top level and triggers no refresh.
    project.AddPosition(makeContainer(kFreePlugIn, kPriced));
    EXPECT_EQ(project.RenumberPositions(0, plugin), 1);
    EXPECT_TRUE(plugin.calls.empty());
    EXPECT_EQ(numbers(), QStringList({"1", "1.1", "1.2", "", "2", "2.1", "", "3"}));
}

TEST_F(RefreshCascade, RefreshAllAndRefusedRefreshes)
{
    const QByteArray sumBefore = bytesOf(project.GetPosition(3).Container);
    // Mode 1 refreshes every entry in order. The plug-in refuses kTitlePlugIn, so entries 0, 3, 4
    // and 6 turn invalid while their containers stay byte for byte, and the pass still reports 1.
    // Once the refusal ends, the same pass makes them valid again.
    plugin.refusing = {kTitlePlugIn};
    EXPECT_EQ(project.RenumberPositions(1, plugin), 1);
    EXPECT_EQ(plugin.calls, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 6}));
    for (qsizetype i = 0; i < project.GetPositionCount(); ++i) {
        const bool titlePlugIn = i == 0 || i == 3 || i == 4 || i == 6;
        EXPECT_EQ(project.GetPosition(i).Valid, titlePlugIn ? 0 : 1) << i;
    }
    EXPECT_EQ(bytesOf(project.GetPosition(3).Container), sumBefore);

    plugin.refusing.clear();
    EXPECT_EQ(project.RenumberPositions(1, plugin), 1);
    EXPECT_EQ(project.GetPosition(3).Valid, 1);
}

TEST_F(RefreshCascade, UnreadableContainerStopsThePass)
{
    // After deleting the first title the list is 0–1 priced, 2 sum, 3 title, 4 priced, 5 sum, and
    // entry 4 gets an unreadable container. The pass stops there with 0, keeps the refresh pending
    // and keeps the numbers already given to earlier entries.
    project.DeletePosition(0);
    CByteBuffer broken;
    broken.Set("\x07\x00\x00\x00", 4);
    project.ReplacePosition(4, broken);
    EXPECT_EQ(project.RenumberPositions(0, plugin), 0);
    EXPECT_TRUE(project.GetNeedsRefresh());
    EXPECT_EQ(project.GetPosition(0).Number, u"1"_s);  // numbered before the failure
}

TEST(ProjectData, DecodePositionReadsTheCurrentContainer)
{
    CProjectData project;
    project.AddPosition(makeContainer(3, kPriced, 0, 0, {}, u"a"_s));
    FakePlugIn plugin;
    project.RenumberPositions(0, plugin);
    // DecodePosition decodes whatever container the entry holds now, so a replace is seen at once.
    // It yields nothing for an unreadable container or for an index outside the list, negative
    // included.
    ASSERT_TRUE(project.DecodePosition(0));
    EXPECT_EQ(project.DecodePosition(0)->Ids.PlugInTyp, 3u);
    EXPECT_EQ(project.DecodePosition(0)->Body.Texts[0].Texts[0], u"a"_s);

    project.ReplacePosition(0, makeContainer(4, kTextLine, 0, 0, {}, u"b"_s));
    ASSERT_TRUE(project.DecodePosition(0));
    EXPECT_EQ(project.DecodePosition(0)->Ids.PlugInTyp, 4u);
    EXPECT_EQ(project.DecodePosition(0)->Body.Texts[0].Texts[0], u"b"_s);

    CByteBuffer broken;
    broken.Set("\x07\x00\x00\x00", 4);
    project.ReplacePosition(0, broken);
    EXPECT_FALSE(project.DecodePosition(0));
    EXPECT_FALSE(project.DecodePosition(1));
    EXPECT_FALSE(project.DecodePosition(-1));
}

TEST(ProjectData, GetPositionNumber)
{
    CProjectData project;
    project.AddPosition(makeContainer(3, kPriced));
    project.AddPosition(makeContainer(4, kTextLine));
    FakePlugIn plugin;
    project.RenumberPositions(0, plugin);
    QString number;
    // 0 means a number was written. The text line at 1 yields 2, and indexes past the end,
    // 0xFFFFFFFF included, yield 1.
    EXPECT_EQ(project.GetPositionNumber(0, number), 0);
    EXPECT_EQ(number, u"1"_s);
    EXPECT_EQ(project.GetPositionNumber(1, number), 2);
    EXPECT_EQ(project.GetPositionNumber(2, number), 1);
    EXPECT_EQ(project.GetPositionNumber(0xFFFFFFFF, number), 1);
}

TEST(ProjectData, SuggestNextNumber)
{
    struct Case {
        std::int32_t flag;
        QString typed;
        std::uint32_t step;
        int result;
        QString suggestion;
    };
    // Each case holds typed-number flag, typed text, manual step, expected result and suggestion.
    // The step goes onto the last run of digits, which keeps its width when it can ("007" plus 10
    // gives "017", "1.2.030" gives "1.2.040") and grows when the sum needs it ("990" gives
    // "1000"). Text before the digits stays and trailing blanks go. The sum never wraps: 9 plus
    // 4294967295 is 4294967304, and a long run of nines carries into one more digit. Step 0
    // repeats the number. "1.2.A", "m40", empty or blank text and flag 0 give 0.
    const Case cases[] = {
        {1, u"1.2.030"_s, 10, 1, u"1.2.040"_s},
        {1, u"990"_s, 10, 1, u"1000"_s},
        {1, u"A-9"_s, 10, 1, u"A-19"_s},
        {1, u"Pos. 7 "_s, 10, 1, u"Pos. 17"_s},
        {1, u"007"_s, 10, 1, u"017"_s},
        {1, u"12"_s, 0, 1, u"12"_s},
        {1, u"9"_s, 4294967295u, 1, u"4294967304"_s},
        {1, u"X99999999999999999999999999"_s, 1, 1, u"X100000000000000000000000000"_s},
        {1, u"1.2.A"_s, 10, 0, {}},
        {1, u"m40"_s, 10, 0, {}},
        {1, QString(), 10, 0, {}},
        {1, u"  "_s, 10, 0, {}},
        {0, u"40"_s, 10, 0, {}},
    };
    for (const Case &c : cases) {
        CProjectData project;
        project.NumberingRules.SetManualNumberStep(c.step);
        project.AddPosition(makeContainer(3, kPriced, 0, c.flag, c.typed));
        FakePlugIn plugin;
        project.RenumberPositions(0, plugin);
        // Seeded with "old" so that an untouched argument would show; only successful cases check
        // it.
        QString suggestion = u"old"_s;
        EXPECT_EQ(project.SuggestNextNumber(suggestion), c.result) << c.typed.toStdString();
        if (c.result) {
            EXPECT_EQ(suggestion, c.suggestion);
        }
    }
    // A project without positions has nothing to suggest from.
    CProjectData empty;
    QString suggestion;
    EXPECT_EQ(empty.SuggestNextNumber(suggestion), 0);
}

// Combination template strings: the example of the format, round trips of
// every insert count, complete devices, frameless combinations and options,
// and strings no combination can hold.
#include "catalog-plugin/catalog.h"
#include "catalog-plugin/kombination.h"
#include "catalog-plugin/kombinationtemplate.h"

#include "platform/testing/qtprinters.h"

#include <gtest/gtest.h>

using varnex::DecodeKombinationTemplate;
using varnex::EncodeKombinationTemplate;

namespace {

// Fixture: an empty default catalog and one combination bound to it with no host functions. Kind 1
// is set first, which is the kind that IsCombination reports after a "1;..." string is decoded.
class KombinationTemplate : public ::testing::Test
{
protected:
    KombinationTemplate() { k.SetKind(1); }
    CCatalog catalog;
    CKombination k{catalog, nullptr};
};

TEST_F(KombinationTemplate, TheFormatsExampleReadsAndWritesBack)
{
    // As the assertions read it, the string holds kind 1, orientation 0 (vertical), insert and
    // frame range-colours 12 and 34, and insert count 2. Then comes one group of device, extras,
    // option count and options for each segment: frame 10000002 with nothing, insert 101 with
    // nothing, and insert 205 with extras 3 and one option, 7.
    const QString example = QStringLiteral("1;0;12;34;2;10000002;0;0;101;0;0;205;3;1;7");
    ASSERT_TRUE(DecodeKombinationTemplate(example, k));
    EXPECT_TRUE(k.IsCombination());
    EXPECT_EQ(k.Orientation(), CKombination::kVertical);
    EXPECT_EQ(k.InsertCount(), 2u);
    EXPECT_EQ(k.Segment(0).deviceId, 10000002u);
    EXPECT_EQ(k.Segment(1).deviceId, 101u);
    EXPECT_EQ(k.Segment(2).deviceId, 205u);
    EXPECT_EQ(k.Segment(2).extras, 3u);
    EXPECT_EQ(k.Segment(2).options, std::vector<std::uint32_t>{7});
    // The frame id 10000002 is not zero, so the frameless flag is left as the combination had it,
    // as the frame test below shows.
    EXPECT_FALSE(k.IsWithoutFrame());
    // The string's range-colours are not taken over: the page keeps its own.
    k.SetInsertRangeColour(12);
    k.SetFrameRangeColour(34);
    // Encoding writes the combination's own range-colours. Once 12 and 34 are put back, the output
    // matches the input character for character.
    EXPECT_EQ(EncodeKombinationTemplate(k), example);
}

TEST_F(KombinationTemplate, EveryInsertCountRoundTripsWithExtrasAndOptions)
{
    // Five is the largest count accepted, since a count of 6 is refused in the last test. Odd
    // counts are written horizontal and even counts vertical, so both orientations round-trip.
    for (std::uint32_t n = 1; n <= 5; ++n) {
        k.SetKind(1);
        k.SetInsertCount(n);
        k.SetOrientation(n % 2 ? CKombination::kHorizontal : CKombination::kVertical);
        // Segment 0 is the frame. Giving it 10000000+n keeps the frame id non-zero and different
        // for each count.
        k.Segment(0).deviceId = 10000000 + n;
        // Insert i gets device 1000+i, extras i and i-1 copies of option 800+i. For n = 3, insert
        // 1 has no option, insert 2 has one 802, and insert 3 has two 803s.
        for (std::uint32_t i = 1; i <= n; ++i) {
            k.Segment(int(i)).deviceId = 1000 + i;
            k.Segment(int(i)).extras = i;
            k.Segment(int(i)).options.assign(i - 1, 800 + i);
        }
        const QString data = EncodeKombinationTemplate(k);
        // Decoding into a fresh combination shows that the string alone carries everything
        // compared below.
        CKombination back(catalog, nullptr);
        ASSERT_TRUE(DecodeKombinationTemplate(data, back)) << n;
        EXPECT_EQ(back.InsertCount(), n);
        EXPECT_EQ(back.Orientation(), k.Orientation());
        for (std::uint32_t i = 0; i <= n; ++i) {
            EXPECT_EQ(back.Segment(int(i)).deviceId, k.Segment(int(i)).deviceId) << n << " " << i;
            EXPECT_EQ(back.Segment(int(i)).extras, k.Segment(int(i)).extras);
            EXPECT_EQ(back.Segment(int(i)).options, k.Segment(int(i)).options);
        }
        // Range-colours do not come from the string, so they are copied across before the
        // re-encoded text must equal the first one.
        back.SetInsertRangeColour(k.InsertRangeColour());
        back.SetFrameRangeColour(k.FrameRangeColour());
        EXPECT_EQ(EncodeKombinationTemplate(back), data);
    }
}

TEST_F(KombinationTemplate, ACompleteDeviceWritesTwoSegmentGroups)
{
    k.SetKind(2);
    k.SetInsertRangeColour(101);
    k.Segment(1).deviceId = 50001;
    // Kind 2 writes the header with frame range-colour 0 and count 1, then an empty frame group,
    // then one group for device 50001 in segment 1.
    EXPECT_EQ(EncodeKombinationTemplate(k), "2;0;101;0;1;0;0;0;50001;0;0");
    CKombination back(catalog, nullptr);
    // The target starts as kind 1, so IsCompleteDevice afterwards proves the kind was taken from
    // the string.
    back.SetKind(1);
    ASSERT_TRUE(DecodeKombinationTemplate(u"2;0;101;0;1;0;0;0;50001;0;0", back));
    EXPECT_TRUE(back.IsCompleteDevice());
    EXPECT_EQ(back.Segment(1).deviceId, 50001u);
}

TEST_F(KombinationTemplate, FrameIdZeroSetsFramelessAndAFrameIdLeavesTheFlag)
{
    // The frame group here is "0;0;0": a frame id of zero sets the frameless flag.
    ASSERT_TRUE(DecodeKombinationTemplate(u"1;0;1;1;3;0;0;0;101;0;0;0;0;0;0;0;0", k));
    EXPECT_TRUE(k.IsWithoutFrame());
    // The combination is still frameless from the previous decode, and a frame id of 10000001 does
    // not clear the flag.
    ASSERT_TRUE(DecodeKombinationTemplate(u"1;0;1;1;1;10000001;0;0;101;0;0", k));
    EXPECT_TRUE(k.IsWithoutFrame());
    k.SetWithFrame(true);
    // After SetWithFrame(true), the same string keeps the frame, so only a zero frame id ever
    // changes the flag.
    ASSERT_TRUE(DecodeKombinationTemplate(u"1;0;1;1;1;10000001;0;0;101;0;0", k));
    EXPECT_FALSE(k.IsWithoutFrame());
}

TEST_F(KombinationTemplate, MissingFieldsReadAsZero)
{
    // The text ends after the insert count. The absent frame group counts as id 0, which makes the
    // combination frameless, and segment 1's device reads as 0.
    ASSERT_TRUE(DecodeKombinationTemplate(u"1;1;5;5;2", k));
    EXPECT_EQ(k.InsertCount(), 2u);
    EXPECT_EQ(k.Orientation(), CKombination::kHorizontal);
    EXPECT_EQ(k.Segment(1).deviceId, 0u);
    EXPECT_TRUE(k.IsWithoutFrame());
}

TEST_F(KombinationTemplate, StringsNoCombinationCanHoldAreRefusedAndChangeNothing)
{
    // A known state, encoded once, so each refused string can be checked for leaving no trace.
    k.SetInsertCount(2);
    k.Segment(1).deviceId = 4711;
    const QString before = EncodeKombinationTemplate(k);
    // Each entry breaks one rule: empty or non-numeric text, kind 3, 0 or -1, insert count 0, 6 or
    // -2, a complete device with two inserts, an option count of 256 or -1, and a number above the
    // 32-bit range.
    for (const char *data : {"", "x", "3;0;1;1;1;0;0;0;0;0;0", "0;0;1;1;1", "-1;0;1;1;1", "1;0;1;1;0",
                             "1;0;1;1;6;0;0;0", "1;0;1;1;-2", "2;0;1;1;2;0;0;0;50001;0;0;0;0;0",
                             "1;0;1;1;1;10000001;0;256", "1;0;1;1;1;10000001;0;-1", "1;0;1;1;4294967297"}) {
        EXPECT_FALSE(DecodeKombinationTemplate(QString::fromLatin1(data), k)) << data;
        // An unchanged encoding shows that a refused decode fills in nothing partially.
        EXPECT_EQ(EncodeKombinationTemplate(k), before) << data;
    }
}

}  // namespace

// Feasibility: one table of scenarios over the scenario catalog, each checked
// as a whole combination (CKombination::Check runs CCheckGeraet::CheckSegment
// for every segment).
#include "catalog-plugin/testing/catalogtestsupport.h"

#include "catalog-plugin/kombination.h"

#include "platform/testing/qtprinters.h"
#include "platform/testing/scriptedprompt.h"

#include <gtest/gtest.h>

using namespace catalogtest;

namespace {

// Short names for the two orientations, so each scenario row below fits on one or two lines.
constexpr std::uint32_t V = CKombination::kVertical;
constexpr std::uint32_t H = CKombination::kHorizontal;

// Expected outcome of one segment after Check. change defaults to ChangeNone, so a row that
// expects no change names only the state.
struct Result
{
    int state;
    int change = ChangeNone;
};

// One row of kScenarios, filled in by position. Fields after flags keep their defaults unless a
// row spells them out, so to reach a later field a row must also list every earlier one, even at
// its default. The option rows do this with false and RcInserts.
struct Scenario
{
    const char *name;
    int kind;
    std::uint32_t orientation;
    std::vector<Insert> inserts;            // segments 1..n
    std::vector<Result> expected;           // segments 0..n (kind 2: segment 1 only)
    // Flags of the whole combination after Check, an OR of Kombination values such as
    // KombinationError | KombinationEmpty.
    std::uint32_t flags;
    std::uint32_t frameId = 0;              // kind 1: the frame's device id after the check
    // true becomes SetWithFrame(false). The frame segment is then expected empty and no frame id
    // is taken.
    bool withoutFrame = false;
    // A value the catalog does not know, such as 99, makes the insert fail with SegmentError but
    // no change code.
    std::uint32_t insertRangeColour = RcInserts;
    // Segment 1 in detail, when given.
    std::vector<const char *> parts = {};
    // Option ids of segment 1, not entry offsets. They are compared after optionIds has translated
    // the segment's entries.
    std::vector<std::uint32_t> valid = {};
    std::vector<std::uint32_t> rejected = {};
    std::vector<std::uint32_t> automatic = {};
    // -2 means none of the option fields are compared. Any other value, -1 included, must equal
    // the segment's group choice exactly.
    int group1 = -2;
    int group2 = -2;
};

// Each row gives the expected state of every segment, from the frame at index 0 upward. For
// example, "collides with the next insert" puts DevCovers2 in gang 1 and a switch in gang 2: gang
// 2 fails with ChangeDoesNotFit and gang 3 is empty, so the flags are KombinationError |
// KombinationEmpty. An empty parts list, as in "part missing from the articles", skips the parts
// comparison.
const Scenario kScenarios[] = {
    {"fits", 1, V, {{DevSwitch}}, {{SegmentOk}, {SegmentOk}}, 0, 10000001, false, RcInserts, {"S-100"}},
    {"both orientations with extras 5", 1, H, {{DevSwitch, 5}}, {{SegmentOk}, {SegmentOk}}, 0, 10000001, false,
     RcInserts, {"S-100", "S-105"}},
    {"vertical variant asked horizontally", 1, H, {{DevVerticalExtras1, 1}},
     {{SegmentOk}, {SegmentError, ChangeNoVariant}}, KombinationError, 10000001},
    {"extras differ", 1, V, {{DevVerticalExtras1, 0}}, {{SegmentOk}, {SegmentError, ChangeNoVariant}},
     KombinationError, 10000001},
    {"vertical variant with its extras", 1, V, {{DevVerticalExtras1, 1}}, {{SegmentOk}, {SegmentOk}}, 0, 10000001},
    {"part missing from the articles", 1, V, {{DevMissingPart}}, {{SegmentOk}, {SegmentError, ChangeNotAvailable}},
     KombinationError, 10000001, false, RcInserts, {}},
    {"device not in the range-colour", 1, V, {{DevNotListed}}, {{SegmentOk}, {SegmentError, ChangeNotAvailable}},
     KombinationError, 10000001},
    {"unknown range-colour", 1, V, {{DevSwitch}}, {{SegmentOk}, {SegmentError, ChangeNone}}, KombinationError,
     10000001, false, 99},
    {"empty insert", 1, V, {{0}, {DevSwitch}}, {{SegmentOk}, {SegmentEmpty}, {SegmentOk}}, KombinationEmpty, 10000002},
    {"covers the next segment", 1, V, {{DevCovers2}, {0}, {DevSwitch}},
     {{SegmentOk}, {SegmentOk}, {SegmentCovered}, {SegmentOk}}, 0, 10000003},
    {"collides with the next insert", 1, V, {{DevCovers2}, {DevSwitch}, {0}},
     {{SegmentOk}, {SegmentError, ChangeDoesNotFit}, {SegmentOk}, {SegmentEmpty}},
     KombinationError | KombinationEmpty, 10000003},
    {"too wide for the frame", 1, V, {{0}, {DevCovers3}, {0}},
     {{SegmentOk}, {SegmentEmpty}, {SegmentError, ChangeDoesNotFit}, {SegmentEmpty}},
     KombinationError | KombinationEmpty, 10000003},
    {"demanded frame", 1, V, {{DevDemandsFrame}}, {{SegmentOk}, {SegmentOk}}, 0, 20000003},
    {"demanded single frame in two gangs", 1, V, {{DevDemandsFrame}, {DevSwitch}},
     {{SegmentError}, {SegmentOk}, {SegmentOk}}, KombinationError, 20000003},
    {"integrated frame", 1, V, {{DevIntegratedFrame}, {0}}, {{SegmentOk}, {SegmentOk}, {SegmentCovered}}, 0,
     20009999},
    {"integrated frame in a wider combination", 1, V, {{DevIntegratedFrame}, {0}, {DevSwitch}},
     {{SegmentOk}, {SegmentError}, {SegmentCovered}, {SegmentOk}}, KombinationError, 20009999},
    {"frame id with offsets", 1, V, {{DevFrameOffset20}, {DevSwitch}}, {{SegmentOk}, {SegmentOk}, {SegmentOk}}, 0,
     10000022},
    {"no frame for the offsets", 1, V, {{DevFrameOffset20}, {DevSwitch}, {DevSwitch}},
     {{SegmentError, ChangeNotAvailable}, {SegmentOk}, {SegmentOk}, {SegmentOk}}, KombinationError, 10000023},
    {"without frame", 1, V, {{DevSwitch}}, {{SegmentEmpty}, {SegmentOk}}, KombinationEmpty, 0, true},
    {"first option set automatically", 1, V, {{DevGroupBC}}, {{SegmentOk}, {SegmentOk, ChangeOptions}},
     KombinationChanged, 10000001, false, RcInserts, {"S-108", "P-B"}, {}, {}, {OptB}, 0, -1},
    {"option the device cannot take", 1, V, {{DevGroupBC, 0, {OptA, OptB}}}, {{SegmentOk}, {SegmentOk, ChangeOptions}},
     KombinationChanged, 10000001, false, RcInserts, {"S-108", "P-B"}, {OptB}, {OptA}, {}, 0, -1},
    {"second option chosen", 1, V, {{DevGroupBC, 0, {OptC}}}, {{SegmentOk}, {SegmentOk}}, 0, 10000001, false,
     RcInserts, {"S-108", "P-C"}, {OptC}, {}, {}, 1, -1},
    {"chosen option the device sets itself", 1, V, {{DevSetsOptionA, 0, {OptA, OptC}}}, {{SegmentOk}, {SegmentOk}},
     0, 10000001, false, RcInserts, {"S-109", "P-C"}, {OptA, OptC}, {}, {}, 1, -1},
    {"option the device sets itself", 1, V, {{DevSetsOptionA, 0, {OptC}}}, {{SegmentOk}, {SegmentOk, ChangeOptions}},
     KombinationChanged, 10000001, false, RcInserts, {"S-109", "P-C"}, {OptC}, {}, {OptA}, 1, -1},
    {"option id unknown to the catalog", 1, V, {{DevGroupBC, 0, {OptC, OptUnknown}}}, {{SegmentOk}, {SegmentOk}}, 0,
     10000001, false, RcInserts, {"S-108", "P-C"}, {OptC, 0}, {}, {}, 1, -1},
    {"first option selects no data", 1, V, {{DevGroupNoData}}, {{SegmentOk}, {SegmentOk, ChangeOptions}},
     KombinationChanged, 10000001, false, RcInserts, {"S-110"}, {}, {}, {OptD}, 0, -1},
    {"chosen option selects no data", 1, V, {{DevGroupNoData, 0, {OptD}}}, {{SegmentOk}, {SegmentOk}}, 0,
     10000001, false, RcInserts, {"S-110"}, {OptD}, {}, {}, 0, -1},
    {"second option selects data", 1, V, {{DevGroupNoData, 0, {OptE}}}, {{SegmentOk}, {SegmentOk}}, 0, 10000001,
     false, RcInserts, {"S-110", "P-E"}, {OptE}, {}, {}, 1, -1},
    {"nested group set automatically", 1, V, {{DevNested, 0, {OptB}}}, {{SegmentOk}, {SegmentOk, ChangeOptions}},
     KombinationChanged, 10000001, false, RcInserts, {"S-111", "P-B", "P-D"}, {OptB}, {}, {OptD}, 0, 0},
    {"nested group chosen", 1, V, {{DevNested, 0, {OptE, OptB}}}, {{SegmentOk}, {SegmentOk}}, 0, 10000001, false,
     RcInserts, {"S-111", "P-B", "P-E"}, {OptE, OptB}, {}, {}, 0, 1},
    {"two property groups", 1, V, {{DevTwoGroups, 0, {OptC, OptE}}}, {{SegmentOk}, {SegmentOk}}, 0, 10000001, false,
     RcInserts, {"S-112", "P-C", "P-E"}, {OptC, OptE}, {}, {}, 1, 1},
    {"complete device", 2, V, {{DevComplete}}, {{SegmentEmpty}, {SegmentOk}}, 0, 0, false, RcInserts, {"S-50001"}},
    {"complete device missing", 2, H, {{DevNotListed}}, {{SegmentEmpty}, {SegmentError, ChangeNotAvailable}},
     KombinationError},
};

// Loads the scenario catalog once for the whole suite instead of once per scenario. Each scenario
// builds its own CKombination over that shared catalog.
class CheckTest : public ::testing::TestWithParam<Scenario>
{
protected:
    static void SetUpTestSuite() { s_loaded = new LoadedCatalog(); }
    // The delete pairs with the allocation in SetUpTestSuite. s_loaded is valid only between the
    // two calls.
    static void TearDownTestSuite()
    {
        delete s_loaded;
        s_loaded = nullptr;
    }
    static LoadedCatalog *s_loaded;
};
LoadedCatalog *CheckTest::s_loaded = nullptr;

// Translates the entries stored in a segment's option lists into catalog option ids, in order, via
// ReadOptionText. id starts at 0, so an entry for which the read sets no id shows as 0; the
// "option id unknown to the catalog" row expects {OptC, 0} this way.
std::vector<std::uint32_t> optionIds(CProductsFile &file, const std::vector<std::uint32_t> &entries)
{
    std::vector<std::uint32_t> ids;
    for (std::uint32_t entry : entries) {
        std::uint32_t id = 0;
        QString text;
        file.ReadOptionText(entry, &id, &text);
        ids.push_back(id);
    }
    return ids;
}

}  // namespace

// Builds the combination from the row and runs one Check. It then compares states, changes, flags
// and the frame id, and for segment 1 also the parts and options.
TEST_P(CheckTest, Scenario)
{
    const Scenario &sc = GetParam();
    CCatalog &catalog = s_loaded->catalog();
    CKombination k(catalog, nullptr);
    k.SetKind(sc.kind);
    k.SetInsertCount(std::uint32_t(sc.inserts.size()));
    k.SetOrientation(sc.orientation);
    k.SetInsertRangeColour(sc.insertRangeColour);
    // Only a combination has a frame, so a complete device gets frame range-colour 0.
    k.SetFrameRangeColour(sc.kind == 1 ? std::uint32_t(RcFrames) : 0u);
    k.SetWithFrame(!sc.withoutFrame);
    // Inserts fill segments 1..n. Segment 0, the frame, is left for Check to choose.
    for (std::size_t i = 0; i < sc.inserts.size(); ++i) {
        CSegment &s = k.Segment(int(i) + 1);
        s.deviceId = sc.inserts[i].device;
        s.extras = sc.inserts[i].extras;
        s.options = sc.inserts[i].options;
    }
    k.Check();

    // Compares only as many segments as the row lists, starting with the frame at index 0.
    for (std::size_t i = 0; i < sc.expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(k.Segment(int(i)).state, sc.expected[i].state);
        EXPECT_EQ(k.Segment(int(i)).change, sc.expected[i].change);
    }
    EXPECT_EQ(k.Flags(), sc.flags);
    if (sc.kind == 1) {
        EXPECT_EQ(k.Segment(0).deviceId, sc.frameId);
    }

    // The detail checks look at segment 1 alone, whatever the number of inserts.
    const CSegment &s = k.Segment(1);
    if (!sc.parts.empty()) {
        std::vector<QString> parts;
        // Parts are compared by article number, so a row can name them as text, for example
        // "S-108" then "P-B".
        for (std::uint32_t p : s.parts) {
            QString number;
            catalog.ProductsFile().ReadPartArticleNumber(p, &number);
            parts.push_back(number);
        }
        std::vector<QString> expected(sc.parts.begin(), sc.parts.end());
        EXPECT_EQ(parts, expected);
    }
    CProductsFile &file = catalog.ProductsFile();
    if (sc.group1 != -2) {
        EXPECT_EQ(optionIds(file, s.validOptions), sc.valid);
        EXPECT_EQ(optionIds(file, s.rejectedOptions), sc.rejected);
        EXPECT_EQ(optionIds(file, s.automaticOptions), sc.automatic);
        EXPECT_EQ(s.group1Choice, sc.group1);
        EXPECT_EQ(s.group2Choice, sc.group2);
    }
}

// Test names come from the row name with every character that is not alphanumeric turned into '_',
// so "extras differ" becomes extras_differ. The cast keeps negative char values away from isalnum,
// for which they are undefined.
INSTANTIATE_TEST_SUITE_P(Scenarios, CheckTest, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario> &info) {
                             std::string name = info.param.name;
                             for (char &c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// AckChanges works without a prior Check and takes over the options the check would settle on. In
// segment 1, DevGroupBC cannot take OptA, so A is dropped. In segment 2, DevSetsOptionA sets A
// itself, so A is appended after the chosen B. A later Check then finds nothing to change and
// raises no flag.
TEST(CheckTest, AckChangesTakesOverTheCheckedOptions)
{
    LoadedCatalog loaded;
    CKombination k(loaded.catalog(), nullptr);
    k.SetKind(1);
    k.SetInsertCount(2);
    k.SetFrameRangeColour(RcFrames);
    k.SetInsertRangeColour(RcInserts);
    k.Segment(1).deviceId = DevGroupBC;
    k.Segment(1).options = {OptA, OptC};
    k.Segment(2).deviceId = DevSetsOptionA;
    k.Segment(2).options = {OptB};
    k.AckChanges();
    EXPECT_EQ(k.Segment(1).options, (std::vector<std::uint32_t>{OptC}));          // A rejected and dropped
    EXPECT_EQ(k.Segment(2).options, (std::vector<std::uint32_t>{OptB, OptA}));    // A set by the device
    k.Check();
    EXPECT_EQ(k.Flags(), 0u);
}

// An option id the catalog does not know stays in its place, while the rejected OptA gives way to
// OptB. GetDeviceTexts then shows the unknown id as a placeholder text ahead of Option B.
TEST(CheckTest, AckChangesKeepsAnOptionTheCatalogNoLongerHas)
{
    LoadedCatalog loaded;
    CKombination k(loaded.catalog(), nullptr);
    k.SetKind(2);
    k.SetInsertRangeColour(RcInserts);
    k.Segment(1).deviceId = DevGroupBC;
    k.Segment(1).options = {OptUnknown, OptA};
    k.AckChanges();
    EXPECT_EQ(k.Segment(1).options, (std::vector<std::uint32_t>{OptUnknown, OptB}));
    k.Check();
    EXPECT_EQ(k.Flags(), 0u);
    k.Checker().GetDeviceTexts(k.Segment(1), false);
    EXPECT_EQ(k.Checker().validOptionTexts,
              QStringList({QStringLiteral("Eigenschaft nicht ermittelbar"), QStringLiteral("Option B")}));
}

// Switching to kind 2 forces a single insert, so there are two segments (frame plus one), and
// clears the frame range-colour. Toggling back gives six segments. The id bounds are checked only
// at their edges: a kind 1 id is below 50000 and a kind 2 id below 100000.
TEST(CheckTest, SetKind)
{
    LoadedCatalog loaded;
    CKombination k(loaded.catalog(), nullptr);
    k.SetInsertCount(3);
    k.SetKind(2);
    EXPECT_EQ(k.SegmentCount(), 2);
    EXPECT_EQ(k.InsertCount(), 1u);
    EXPECT_EQ(k.FrameRangeColour(), 0u);
    k.ToggleKind();
    EXPECT_EQ(k.SegmentCount(), 6);
    EXPECT_TRUE(k.IsCombination());
    EXPECT_TRUE(CKombination::IsDeviceIdOf(49999, 1));
    EXPECT_FALSE(CKombination::IsDeviceIdOf(50000, 1));
    EXPECT_TRUE(CKombination::IsDeviceIdOf(99999, 2));
    EXPECT_FALSE(CKombination::IsDeviceIdOf(100000, 2));

    // The scripted prompt collects message texts. Kind 3 leaves no segments, and Check then
    // reports exactly one error whose text starts with the file and line prefix.
    platform::ScriptedPrompt prompt;
    k.SetKind(3);
    EXPECT_EQ(k.SegmentCount(), 0);
    k.Check();  // nothing to check, nothing breaks
    ASSERT_EQ(prompt.texts.size(), 1u);
    EXPECT_TRUE(prompt.texts[0].startsWith(u"Error: File:Kombination, Line:"));
}

// The change file and its rules: the actions of the file, the rules of an
// action pair as a table of file texts, files refused as malformed, the
// language sign of the file name, and the rule engine on combinations and
// complete devices as a table of cases.
#include "catalog-plugin/changefile.h"
#include "catalog-plugin/kombination.h"

#include "catalog-plugin/testing/catalogtestsupport.h"
#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"

#include <gtest/gtest.h>

using namespace catalogtest;

namespace changefiletest {

TEST(ChangeFile, TheInstallationsFileListsItsActionsAndRules)
{
    CChangeFile file;
    ASSERT_EQ(file.Load(testing_support::sourcePath(QStringLiteral("data/PlugIns/changefunctions_de.txt"))),
              CChangeFile::Loaded);
    ASSERT_GE(file.MainActions().size(), 2);
    EXPECT_EQ(file.MainActions()[0], (ChangeAction{1, "Schalter"}));
    EXPECT_EQ(file.SubActions(1).value(0), (ChangeAction{1, "Ausschalter durch Wechselschalter ersetzen"}));
    ChangeRule switchToTwoWay;
    switchToTwoWay.type = 1;
    switchToTwoWay.devices = {1001};
    switchToTwoWay.newDevice = 1002;
    EXPECT_EQ(file.Rules(1, 1), std::vector<ChangeRule>{switchToTwoWay});
}

TEST(ChangeFile, RulesOfAPairAsTheLinesBuildThem)
{
    auto rule = [](std::int32_t type, std::vector<std::int32_t> devices, auto... change) {
        ChangeRule r;
        r.type = type;
        r.devices = std::move(devices);
        (change(r), ...);
        return r;
    };
    auto lit = [](ChangeRule &r) { r.addedExtras = 1; };
    auto setTo4 = [](ChangeRule &r) {
        r.setExtras = 4;
        r.setExtrasFlag = true;
    };
    const struct { const char *text; std::vector<ChangeRule> rules; } cases[] = {
        {"F;1;1;CT;1\nF;1;1;CK;5\nF;1;1;AE;1\nF;1;1;--\n", {rule(1, {5}, lit)}},
        // Codes and kinds without regard to case; CRLF line ends; more devices append.
        {"f;1;1;ct;1\r\nF;1;1;ck;5\r\nF;1;1;Ck;6\r\nF;1;1;ae;1\r\nF;1;1;--\r\n", {rule(1, {5, 6}, lit)}},
        // Lines of other pairs, comments and unknown codes do not count; a rule without "--" is dropped.
        {"# F;1;1;CT;2\nF;1;2;CT;3\nF;1;1;XX;9\nF;1;1;CT;2\nF;1;1;--\nF;1;1;CT;3\n", {rule(2, {})}},
        {"F;1;1;SE;4\nF;1;1;--\nF;1;1;--\n", {rule(0, {}, setTo4), rule(0, {})}},
        // A missing number reads as 0.
        {"F;1;1;CT\nF;1;1;SK;\nF;1;1;--\n", {rule(0, {})}},
        // A first field that only begins with "#" is a line of another kind.
        {"#F;1;1;CT;1\nF;1;1;--\n", {rule(0, {})}},
    };
    for (const auto &c : cases) {
        CChangeFile file;
        ASSERT_TRUE(file.Parse(c.text)) << c.text;
        EXPECT_EQ(file.Rules(1, 1), c.rules) << c.text;
    }
}

TEST(ChangeFile, AMalformedFileIsRefusedWhole)
{
    const struct { QByteArray text; int line; } cases[] = {
        {"M;1;Schalter\nF;1;1;CT;eins\n", 2},
        {"M;x;Schalter\n", 1},
        {"S;1;2;Text\nF;1;1;CK;99999999999\n", 2},
        {QByteArray(CChangeFile::kMaxBytes + 1, '#'), 0},
        {QByteArray(CChangeFile::kMaxLines + 1, '\n'), 0},
    };
    for (const auto &c : cases) {
        CChangeFile file;
        EXPECT_FALSE(file.Parse(c.text)) << c.text.left(40).constData();
        EXPECT_EQ(file.ErrorLine(), c.line);
        EXPECT_TRUE(file.MainActions().isEmpty());
    }
}

TEST(ChangeFile, TheLanguageSignMustBeAPlainName)
{
    EXPECT_EQ(CChangeFile::FilePath("/p/", "de"), "/p/changefunctions_de.txt");
    for (const char *sign : {"", ".", "..", "../de", "de/x", "a\\b"})
        EXPECT_EQ(CChangeFile::FilePath("/p/", sign), QString()) << sign;
    CChangeFile file;
    EXPECT_EQ(file.Load(QString()), CChangeFile::Missing);
}

class Rules : public ::testing::Test
{
protected:
    Rules() : kombination(loaded.catalog(), nullptr) {}
    LoadedCatalog loaded;
    CKombination kombination;
};

TEST_F(Rules, ASegmentMatchesByDeviceAndExtras)
{
    auto rule = [](std::int32_t type, auto... change) {
        ChangeRule r;
        r.type = type;
        r.devices = {100};
        (change(r), ...);
        return r;
    };
    auto needs1 = [](ChangeRule &r) { r.requiredExtras = 1; };
    auto excludes2 = [](ChangeRule &r) { r.excludedExtras = 2; };
    auto to101 = [](ChangeRule &r) { r.newDevice = 101; };
    auto add4 = [](ChangeRule &r) { r.addedExtras = 4; };
    auto toggle3 = [](ChangeRule &r) { r.toggledExtras = 3; };
    auto set8 = [](ChangeRule &r) {
        r.setExtras = 8;
        r.setExtrasFlag = true;
    };
    auto noDevices = [](ChangeRule &r) { r.devices.clear(); };
    struct Case
    {
        int kind;
        std::uint32_t extras;  // of the segments holding device 100
        std::vector<ChangeRule> rules;
        bool changed;
        std::uint32_t device, newExtras;  // of segment 1 afterwards
    };
    const Case cases[] = {
        {1, 0, {rule(1, to101)}, true, 101, 0},
        {1, 1, {rule(1, needs1, add4)}, true, 100, 5},
        {1, 0, {rule(1, needs1, add4)}, false, 100, 0},
        {1, 3, {rule(1, excludes2, add4)}, false, 100, 3},
        {1, 1, {rule(1, toggle3)}, true, 100, 2},  // what the segment lacks is set, what it has cleared
        {1, 7, {rule(1, add4, toggle3, set8)}, true, 100, 8},
        {1, 0, {rule(1, noDevices, to101)}, false, 100, 0},
        {1, 0, {rule(2, to101)}, false, 100, 0},   // a complete-device rule never touches a combination
        {1, 0, {rule(3, to101)}, false, 100, 0},   // the frame holds no insert
        {2, 0, {rule(1, to101)}, false, 100, 0},   // an insert rule never touches a complete device
        {2, 0, {rule(2, to101)}, true, 101, 0},
        // Later rules see what earlier ones left.
        {1, 0, {rule(1, to101), rule(1, add4)}, true, 101, 0},
        {1, 0, {rule(1, add4), rule(1, needs1), rule(1, [](ChangeRule &r) { r.requiredExtras = 4; }, to101)}, true, 101, 4},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        kombination.SetKind(c.kind);
        kombination.SetInsertCount(c.kind == 1 ? 2 : 1);
        for (int s = 1; s <= int(kombination.InsertCount()); ++s) {
            kombination.Segment(s).deviceId = 100;
            kombination.Segment(s).extras = c.extras;
        }
        EXPECT_EQ(ApplyChangeRules(c.rules, kombination), c.changed) << "case " << i;
        EXPECT_EQ(kombination.Segment(1).deviceId, c.device) << "case " << i;
        EXPECT_EQ(kombination.Segment(1).extras, c.newExtras) << "case " << i;
        if (c.kind == 1) {
            EXPECT_EQ(kombination.Segment(2).deviceId, c.device) << "case " << i;  // every insert
        }
    }
}

TEST_F(Rules, AFrameRuleChangesSegmentZero)
{
    kombination.SetKind(1);
    kombination.Segment(0).deviceId = 100;
    ChangeRule frame;
    frame.type = 3;
    frame.devices = {100};
    frame.newDevice = 107;
    EXPECT_TRUE(ApplyChangeRules({frame}, kombination));
    EXPECT_EQ(kombination.Segment(0).deviceId, 107u);
}

}  // namespace changefiletest

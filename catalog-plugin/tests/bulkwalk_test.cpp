// The bulk changes' walk over a project of the demo catalog behind a fake
// host: the host calls in order for marked and all positions, positions of
// other kinds passed over, refused replacements passed over and reported
// once, and a project of five combinations moved to the other programme
// with new texts and prices.
#include "catalog-plugin/bulkwalk.h"
#include "catalog-plugin/exefunctions.h"
#include "catalog-plugin/kombination.h"

#include "catalog-plugin/testing/catalogtestsupport.h"
#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"
#include "plugin-interface/positioncontainer.h"
#include "plugin-interface/positionrecord.h"

#include <gtest/gtest.h>

using namespace catalogtest;
using varnex::CBulkWalk;

namespace bulkwalktest {

using Call = FakeHost::HostCall;
constexpr auto Get = HostCommand::GetPosition;
constexpr auto Replace = HostCommand::ReplacePosition;
constexpr auto Marked = HostCommand::GetMarkedPositions;
constexpr auto Refresh = HostCommand::RefreshPositions;
// Demo catalog ids that combination() uses as range colours and device ids.
constexpr std::uint32_t LineaWhite = 101, QuadraWhite = 201, Switch = 1001, TwoWay = 1002, Socket = 1020;

class BulkWalk : public ::testing::Test
{
protected:
    // Members are initialized in declaration order (catalog, host, exe), so &catalog and
    // host.Table() exist before exe is built. The catalog itself is loaded only in the body.
    BulkWalk() : exe(&catalog, host.Table())
    {
        catalog.Load(testing_support::binaryPath(QStringLiteral("catalog/demo/")), QStringLiteral("de"));
    }

    // Builds a kind-1 combination with one insert per device, inserts and frame in the same range
    // colour, and segments numbered from 1. It is saved with the manual number "1.<quantity>", so
    // quantity 3 gives "1.3".
    QByteArray combination(std::uint32_t rangeColour, std::vector<std::uint32_t> devices, double quantity = 1)
    {
        CKombination k(catalog, &exe);
        k.SetKind(1);
        k.SetInsertCount(std::uint32_t(devices.size()));
        k.SetInsertRangeColour(rangeColour);
        k.SetFrameRangeColour(rangeColour);
        for (std::size_t i = 0; i < devices.size(); ++i)
            k.Segment(int(i) + 1).deviceId = devices[i];
        k.Check();
        CMemStream out;
        EXPECT_TRUE(exe.SaveKombination(k, quantity, false, &out, true, QStringLiteral("1.%1").arg(quantity)));
        return bytes(out);
    }
    // A single article: a position of another kind, which the range-colour change passes over.
    QByteArray singlePart()
    {
        CMemStream out;
        EXPECT_TRUE(exe.SaveEinzelteil(QStringLiteral("LX 1001"), 2, &out, false, QString()));
        return bytes(out);
    }
    static QByteArray bytes(const CMemStream &s)
    {
        return QByteArray(reinterpret_cast<const char *>(s.GetData()), qsizetype(s.GetLength()));
    }
    // The project's position at `index` read back.
    PositionBody body(std::size_t index, CKombination *k = nullptr)
    {
        CMemStream container;
        container.SetContent(host.project[index].constData(), std::uint32_t(host.project[index].size()));
        PositionIds ids;
        PositionBody b;
        CMemStream privateData;
        EXPECT_TRUE(ReadPositionContainer(container, &ids, &b, &privateData, nullptr));
        // When k is given, the plug-in's private data is read back into it, so the tests can check
        // the segments.
        if (k) {
            EXPECT_TRUE(k->ReadData(privateData));
        }
        return b;
    }
    // Each run uses a fresh CBulkWalk over the same catalog, exe and host.
    CBulkWalk::Result run(bool marked, const CBulkWalk::Action &action)
    {
        return CBulkWalk(catalog, exe).Run(marked, action);
    }

    CCatalog catalog;
    FakeHost host;
    varnex::CExeFunctions exe;
};

// For the whole project, Get 0 already finds nothing and the walk only refreshes. The marked walk
// asks once for the marked list.
TEST_F(BulkWalk, AnEmptyProjectOnlyRefreshes)
{
    const CBulkWalk::Result r = run(false, CBulkWalk::ChangeRangeColours(QuadraWhite, QuadraWhite));
    EXPECT_EQ(host.calls, (std::vector<Call>{{Get, 0}, {Refresh, 0}}));
    EXPECT_FALSE(r.Failed());
    host.calls.clear();
    run(true, CBulkWalk::ChangeRangeColours(QuadraWhite, QuadraWhite));
    EXPECT_EQ(host.calls, (std::vector<Call>{{Marked, 1}, {Refresh, 0}}));
    EXPECT_EQ(exe.mode, CPositionRecord::SendReplace);
}

TEST_F(BulkWalk, MarkedPositionsInTheHostsOrderAndOtherKindsPassedOver)
{
    host.project = {combination(LineaWhite, {Switch}), singlePart(), combination(LineaWhite, {Socket}),
                    QByteArray("not a position")};
    // Indices are 0-based and visited in the host's order. The single part at 1 is passed over, 3
    // fails to read and counts as failed, and 9 lies past the project and is neither sent nor
    // counted.
    host.marked = {2, 1, 3, 9};
    const CBulkWalk::Result r = run(true, CBulkWalk::ChangeRangeColours(QuadraWhite, QuadraWhite));
    EXPECT_EQ(host.calls, (std::vector<Call>{{Marked, 1}, {Get, 2}, {Replace, 2}, {Get, 1}, {Get, 3}, {Get, 9},
                                              {Refresh, 0}}));
    EXPECT_EQ(r.sent, 1);
    EXPECT_EQ(r.failed, 1);  // the container that does not read
    ASSERT_EQ(host.deliveries.size(), 1u);
    EXPECT_EQ(host.deliveries[0].d, 1);  // without renumbering
}

TEST_F(BulkWalk, RefusedReplacementsArePassedOverAndTheRestIsChanged)
{
    for (int i = 0; i < 4; ++i)
        host.project.push_back(combination(LineaWhite, {Switch}));
    const std::vector<QByteArray> before = host.project;
    host.positionNumbers = {"1", "2", "3", "4"};
    // Positions 0 and 2 refuse; the walk goes on and names them by the host's numbers "1" and "3".
    // Get 4 finds no fifth position and ends the walk.
    host.refusedReplacements = {0, 2};
    const CBulkWalk::Result r = run(false, CBulkWalk::ChangeRangeColours(QuadraWhite, QuadraWhite));
    EXPECT_EQ(host.calls, (std::vector<Call>{{Get, 0}, {Replace, 0}, {Get, 1}, {Replace, 1}, {Get, 2}, {Replace, 2},
                                              {Get, 3}, {Replace, 3}, {Get, 4}, {Refresh, 0}}));
    EXPECT_EQ(r.sent, 2);
    EXPECT_EQ(r.failed, 2);
    EXPECT_EQ(r.failedNumbers, (QStringList{"1", "3"}));
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(host.project[i] == before[i], i == 0 || i == 2) << i;
    EXPECT_EQ(CBulkWalk::FailureText(r),
              "Positionen, die nicht geaendert werden konnten: 2 (Pos. 1, 3)\nDie uebrigen Positionen wurden bearbeitet.");
}

// An empty text when nothing failed. The given names are joined with ", ", and ", ..." follows
// when more failed than are named.
TEST_F(BulkWalk, TheReportNamesTheFirstFewFailedPositions)
{
    struct Case { int failed; QStringList numbers; const char *names; };
    const Case cases[] = {
        {0, {}, nullptr},
        {1, {"1.2"}, "1.2"},
        {7, {"1", "2", "3", "Zeile 4", "5"}, "1, 2, 3, Zeile 4, 5, ..."},
    };
    for (const Case &c : cases) {
        CBulkWalk::Result r;
        r.failed = c.failed;
        r.failedNumbers = c.numbers;
        const QString text = CBulkWalk::FailureText(r);
        if (!c.names)
            EXPECT_TRUE(text.isEmpty()) << text.toStdString();
        else
            EXPECT_TRUE(text.contains(QStringLiteral(": %1 (Pos. %2)").arg(c.failed).arg(c.names))) << text.toStdString();
    }
}

TEST_F(BulkWalk, AFailedPositionWithoutANumberIsNamedByItsRow)
{
    for (int i = 0; i < 7; ++i)
        host.project.push_back(combination(LineaWhite, {Switch}));
    host.refusedReplacements = {0, 1, 2, 3, 4, 5, 6};
    // Index 2 has an empty number and index 4 has none at all; both are named by row, index + 1.
    // Only five names are kept, so rows 6 and 7 go unnamed.
    host.positionNumbers = {"1", "2", "", "4"};
    const CBulkWalk::Result r = run(false, CBulkWalk::ChangeRangeColours(QuadraWhite, QuadraWhite));
    EXPECT_EQ(r.failed, 7);
    EXPECT_EQ(r.failedNumbers, (QStringList{"1", "2", "Zeile 3", "4", "Zeile 5"}));
    EXPECT_EQ(host.calls.back(), (Call{Refresh, 0}));
}

TEST_F(BulkWalk, ChangeDevicesSendsOnlyChangedPositions)
{
    // The socket-only combination has no Switch and is fetched but not sent. In the second, only
    // segment 1 changes, and its quantity and manual number survive the replacement.
    host.project = {combination(LineaWhite, {Socket}), combination(LineaWhite, {Switch, Socket}, 3)};
    ChangeRule rule;
    rule.type = 1;
    rule.devices = {std::int32_t(Switch)};
    rule.newDevice = std::int32_t(TwoWay);
    const CBulkWalk::Result r = run(false, CBulkWalk::ChangeDevices({rule}));
    EXPECT_EQ(host.calls, (std::vector<Call>{{Get, 0}, {Get, 1}, {Replace, 1}, {Get, 2}, {Refresh, 0}}));
    EXPECT_EQ(r.sent, 1);
    CKombination k(catalog, &exe);
    const PositionBody b = body(1, &k);
    EXPECT_EQ(k.Segment(1).deviceId, TwoWay);
    EXPECT_EQ(k.Segment(2).deviceId, Socket);
    EXPECT_EQ(b.Quantity, 3.0);
    EXPECT_EQ(b.ManualNumber, "1.3");
}

TEST_F(BulkWalk, FiveCombinationsMoveToTheOtherProgrammeWithNewTextsAndPrices)
{
    const std::vector<std::vector<std::uint32_t>> rooms = {
        {Switch}, {Switch, Socket}, {TwoWay, Socket, Socket}, {Socket}, {TwoWay}};
    std::vector<QByteArray> expected;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        host.project.push_back(combination(LineaWhite, rooms[i], double(i + 1)));
        // expected holds the same rooms built directly in Quadra, the reference for the walked
        // result.
        expected.push_back(combination(QuadraWhite, rooms[i], double(i + 1)));
    }
    const CBulkWalk::Result r = run(false, CBulkWalk::ChangeRangeColours(QuadraWhite, QuadraWhite));
    EXPECT_FALSE(r.Failed());
    EXPECT_EQ(r.sent, 5);
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const PositionBody now = body(i);
        // body() reads host.project, so the expected bytes are swapped in to read the reference.
        host.project[i] = expected[i];
        const PositionBody want = body(i);
        EXPECT_EQ(now.Texts, want.Texts) << i;
        EXPECT_EQ(now.Price, want.Price) << i;
        QStringList lines;
        for (const PositionText &t : now.Texts)
            lines << t.Texts[0];
        // Quadra's covers and frames ("QD ..."), none of Linea's ("LN ...").
        EXPECT_TRUE(lines.join('|').contains("QD ")) << lines.join('|').toStdString();
        EXPECT_FALSE(lines.join('|').contains("LN ")) << lines.join('|').toStdString();
        EXPECT_EQ(now.Quantity, double(i + 1));
    }
}

}  // namespace bulkwalktest

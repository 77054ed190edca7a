// The plug-in side of the host functions, against a fake host table, and the
// discount-group list a plug-in answers with.
#include "plugin-interface/hostcalls.h"
#include "plugin-interface/positionrecord.h"

#include "plugin-interface/testing/bytes.h"
#include "plugin-interface/testing/fakehosttable.h"

#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;
using testing_support::hex;

namespace {

using HostCall = std::array<std::intptr_t, 5>;  // function, a, b, c, d

// Records every host call and answers with `answer`.
class RecordingHost : public FakeHostTable
{
public:
    // The command is recorded as a number together with its arguments, and the answer function
    // receives the recorded call, so answers can read or write through the arguments.
    std::intptr_t Call(HostCommand command, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                       std::intptr_t d) override
    {
        calls.push_back({std::intptr_t(command), a, b, c, d});
        return answer(calls.back());
    }

    std::vector<HostCall> calls;
    // By default every call succeeds with 0.
    std::function<std::intptr_t(const HostCall &)> answer = [](const HostCall &) { return std::intptr_t(0); };
};

// Answers through the address and size variables of b and c, as host
// functions 4, 5 and 9 do.
std::function<std::intptr_t(const HostCall &)> answerWith(const QByteArray &bytes)
{
    // Captures the bytes by reference; each test keeps its QByteArray alive for as long as this
    // answer is set.
    return [&bytes](const HostCall &call) {
        FakeHostTable::AnswerBlock(call[2], call[3], bytes);
        return std::intptr_t(0);
    };
}

class HostCallsTest : public ::testing::Test
{
protected:
    RecordingHost host;
    // Taken once per test; the table stays valid for as long as the fixture's host lives.
    const HostFunctionTable *table = host.Table();
};

}  // namespace

TEST_F(HostCallsTest, SendToHostByMode)
{
    CMemStream container;
    // One 4-byte word, so every expected call carries size 4.
    container.WriteDWord(3);
    const auto data = std::intptr_t(container.GetData());
    struct Case
    {
        int mode;
        bool noRenumber;
        HostCall expected;
    };
    // Each expected call follows SendToHost's argument order: append sends 0, 0 and no flag even
    // with noRenumber set, insert sends 1 and the index 5, and replace puts the index first and
    // the flag last as 0 or 1.
    const Case cases[] = {
        {CPositionRecord::SendAppend, true, {1, 0, 0, data, 4}},
        {CPositionRecord::SendInsert, false, {1, 1, 5, data, 4}},
        {CPositionRecord::SendReplace, false, {2, 5, data, 4, 0}},
        {CPositionRecord::SendReplace, true, {2, 5, data, 4, 1}},
    };
    for (const Case &c : cases) {
        host.calls.clear();
        EXPECT_EQ(CPositionRecord::SendToHost(c.mode, 5, c.noRenumber, table, &container), 1);
        EXPECT_EQ(host.calls, std::vector<HostCall>{c.expected}) << "mode " << c.mode;
    }

    host.calls.clear();
    // An unknown mode, a null host and a null stream all give false before any call, so no call is
    // recorded.
    EXPECT_EQ(CPositionRecord::SendToHost(4, 5, false, table, &container), 0);
    EXPECT_EQ(CPositionRecord::SendToHost(1, 0, false, nullptr, &container), 0);
    EXPECT_EQ(CPositionRecord::SendToHost(1, 0, false, table, nullptr), 0);
    EXPECT_TRUE(host.calls.empty());
    host.answer = [](const HostCall &) { return std::intptr_t(1); };
    // Any answer other than 0 turns into false.
    EXPECT_EQ(CPositionRecord::SendToHost(1, 0, false, table, &container), 0);
}

TEST_F(HostCallsTest, TranslateText)
{
    // The array lives until the end of the test, so the returned pointer stays valid while
    // TranslateText copies it.
    const char16_t translated[] = u"Übersetzt";
    host.answer = [&](const HostCall &call) {
        // Arguments a and b carry the text and the section as null-terminated UTF-16.
        EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t *>(call[1])), u"Text"_s);
        EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t *>(call[2])), u"String"_s);
        return std::intptr_t(translated);
    };
    EXPECT_EQ(CPositionRecord::TranslateText(u"Text"_s, u"String"_s, table), u"Übersetzt"_s);
    EXPECT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0][0], 12);

    // No answer, no such host function, no host: the text itself.
    for (std::intptr_t answer : {std::intptr_t(0), std::intptr_t(-1)}) {
        host.answer = [answer](const HostCall &) { return answer; };
        EXPECT_EQ(CPositionRecord::TranslateText(u"Text"_s, u"String"_s, table), u"Text"_s);
    }
    EXPECT_EQ(CPositionRecord::TranslateText(u"Text"_s, u"String"_s, nullptr), u"Text"_s);
}

TEST_F(HostCallsTest, AnswersAreCopiedAndChecked)
{
    // Byte count 6, then "1.2" in UTF-16LE.
    const QByteArray number = Bytes().w(u"1.2"_s).data;
    host.answer = answerWith(number);
    QString text;
    EXPECT_EQ(ReadHostPositionNumber(table, 4, 1, text), 0);
    EXPECT_EQ(text, u"1.2"_s);
    EXPECT_EQ(host.calls.back()[0], 9);
    // The position argument arrives in a and the last argument in d; b and c are the answer
    // variables.
    EXPECT_EQ(host.calls.back()[1], 4);
    EXPECT_EQ(host.calls.back()[4], 1);

    // A count of 2, then the indexes 7 and 1, little-endian.
    const QByteArray marked = hex("02 00 00 00 07 00 00 00 01 00 00 00");
    host.answer = answerWith(marked);
    QList<std::uint32_t> indexes;
    EXPECT_EQ(ReadHostMarkedPositions(table, indexes), 0);
    EXPECT_EQ(indexes, (QList<std::uint32_t>{7, 1}));
    EXPECT_EQ(host.calls.back()[1], 1);

    const QByteArray container = hex("03 00 00 00 01 00 00 00");
    host.answer = answerWith(container);
    CMemStream copy;
    EXPECT_EQ(ReadHostPosition(table, 2, copy), 0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(copy.GetData()), copy.GetLength()), container);
    // The copy has storage of its own, so it stays valid after the host's block goes away.
    EXPECT_NE(copy.GetData(), reinterpret_cast<const std::uint8_t *>(container.constData()));

    // Answers that do not hold what they claim.
    const QByteArray shortNumber = hex("08 00 00 00 31 00");
    const QByteArray shortList = hex("03 00 00 00 07 00 00 00");
    host.answer = answerWith(shortNumber);
    EXPECT_EQ(ReadHostPositionNumber(table, 0, 0, text), 1);
    host.answer = answerWith(shortList);
    EXPECT_EQ(ReadHostMarkedPositions(table, indexes), 1);
    host.answer = [&container](const HostCall &call) {
        FakeHostTable::AnswerBlock(call[2], call[3], container);
        *reinterpret_cast<PlugInSize *>(call[3]) = -1;
        return std::intptr_t(0);
    };
    EXPECT_EQ(ReadHostPosition(table, 0, copy), 1);

    // The host's own refusals come through.
    host.answer = [](const HostCall &) { return std::intptr_t(2); };
    EXPECT_EQ(ReadHostPosition(table, 9, copy), 2);
    EXPECT_EQ(ReadHostPositionNumber(table, 9, 0, text), 2);
    EXPECT_EQ(ReadHostPosition(nullptr, 0, copy), 1);
}

TEST_F(HostCallsTest, ArticlePrice)
{
    // The host sees an ArticleRequest for one piece and prices through d.
    const QByteArray request =
        Bytes().u32(2).w(QString()).w(QString()).w(u"ELKO"_s).w(u"3A"_s).u32(1).f64(12.5).u32(3).data;
    QByteArray received;
    host.answer = [&received](const HostCall &call) {
        // b and c are the request's address and length; d points at the double into which the host
        // writes the price.
        received = QByteArray(reinterpret_cast<const char *>(call[2]), qsizetype(call[3]));
        *reinterpret_cast<double *>(call[4]) = 7.25;
        return std::intptr_t(0);
    };
    const struct
    {
        bool projectMode;
        std::intptr_t kind;
    } kinds[] = {{false, 1}, {true, 2}};
    for (const auto &k : kinds) {
        double price = 12.5;
        EXPECT_EQ(ReadHostArticlePrice(table, k.projectMode, 3, 12.5, u"ELKO", u"3A", price), 0);
        EXPECT_EQ(price, 7.25);
        EXPECT_EQ(host.calls.back()[0], 10);
        EXPECT_EQ(host.calls.back()[1], k.kind);
        EXPECT_EQ(received, request);
    }

    // Prices switched off, a failing host, no host: the answer, the price as it was.
    for (std::intptr_t answer : {std::intptr_t(2), std::intptr_t(1), std::intptr_t(-1)}) {
        host.answer = [answer](const HostCall &) { return answer; };
        double price = 12.5;
        EXPECT_EQ(ReadHostArticlePrice(table, true, 3, 12.5, u"ELKO", u"3A", price), answer);
        EXPECT_EQ(price, 12.5);
    }
    double price = 12.5;
    EXPECT_EQ(ReadHostArticlePrice(nullptr, true, 3, 12.5, u"ELKO", u"3A", price), 1);
    EXPECT_EQ(price, 12.5);
}

TEST_F(HostCallsTest, PriceMode)
{
    std::intptr_t answer = 0;
    host.answer = [&answer](const HostCall &call) {
        *reinterpret_cast<std::uint32_t *>(call[2]) = 5;
        return answer;
    };
    std::uint32_t priceMode = 9;
    EXPECT_EQ(ReadHostPriceMode(table, priceMode), 0);
    EXPECT_EQ(priceMode, 5u);
    // Command 11 with a = 1, the address in b, and c and d zero.
    EXPECT_EQ(host.calls.back(), (HostCall{11, 1, host.calls.back()[2], 0, 0}));

    // A refusal is no PriceMode, whatever the host wrote: 0, no prices.
    answer = 1;
    EXPECT_EQ(ReadHostPriceMode(table, priceMode), 1);
    EXPECT_EQ(priceMode, 0u);
    priceMode = 9;
    EXPECT_EQ(ReadHostPriceMode(nullptr, priceMode), 1);
    EXPECT_EQ(priceMode, 0u);
}

TEST(DiscountGroupList, WrittenAndRead)
{
    // A pair count of 2, then each pair as two strings in the current form, the first member
    // before the second.
    const QByteArray expected = hex("02 00 00 00"
                                    "04 00 00 00 33 00 41 00"              // "3A"
                                    "08 00 00 00 45 00 4C 00 4B 00 4F 00"  // "ELKO"
                                    "00 00 00 00"                          // ""
                                    "02 00 00 00 4B 00");                  // "K"
    const DiscountGroupList groups = {{u"3A"_s, u"ELKO"_s}, {QString(), u"K"_s}};
    CMemStream s;
    // The 99 does not appear in the expected bytes, so the writer replaces the stream's content.
    s.WriteDWord(99);
    EXPECT_EQ(WriteDiscountGroupList(s, groups), 1);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(s.GetData()), s.GetLength()), expected);

    // The old pair is replaced, not kept.
    DiscountGroupList read = {{u"alt"_s, u"alt"_s}};
    EXPECT_EQ(ReadDiscountGroupList(s, read), 1);
    EXPECT_EQ(read, groups);
}

TEST(DiscountGroupList, AShortListKeepsItsWholePairs)
{
    struct Case
    {
        const char *bytes;
        qsizetype pairs;
    };
    // An empty stream and an all-FF count give no pair; a count of 3 with two whole strings keeps
    // one pair; a second string that claims 8 bytes but holds 2 keeps none; every case answers 0.
    const Case cases[] = {
        {"", 0},
        {"FF FF FF FF", 0},
        {"03 00 00 00 02 00 00 00 41 00 02 00 00 00 42 00", 1},
        {"02 00 00 00 02 00 00 00 41 00 08 00 00 00 42 00", 0},
    };
    for (const Case &c : cases) {
        const QByteArray bytes = hex(c.bytes);
        CMemStream s;
        s.SetContent(bytes.constData(), std::uint32_t(bytes.size()));
        DiscountGroupList read;
        EXPECT_EQ(ReadDiscountGroupList(s, read), 0) << c.bytes;
        EXPECT_EQ(read.size(), c.pairs) << c.bytes;
    }
}

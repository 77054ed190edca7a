// The plug-in side of the host functions, against a host table of our own,
// and the discount-group list a plug-in answers with.
#include "plugin-interface/hostcalls.h"
#include "plugin-interface/positionrecord.h"

#include "bytes.h"

#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;
using testing_support::hex;

namespace {

using Call = std::array<std::intptr_t, 7>;  // owner, sub, function, a, b, c, d

std::vector<Call> g_calls;
std::function<std::intptr_t(const Call &)> g_answer;

std::intptr_t fakeRegister(std::intptr_t, std::intptr_t, std::intptr_t, PlugInFunction)
{
    return 0;
}

std::intptr_t fakeCall(std::intptr_t owner, std::intptr_t sub, std::intptr_t function, std::intptr_t a,
                       std::intptr_t b, std::intptr_t c, std::intptr_t d)
{
    g_calls.push_back({owner, sub, function, a, b, c, d});
    return g_answer(g_calls.back());
}

const HostFunctionTable kHost = {fakeRegister, fakeCall};

// Answers through the address and size variables of b and c, as host
// functions 4, 5 and 9 do.
std::function<std::intptr_t(const Call &)> answerWith(const QByteArray &bytes, PlugInSize size = -2)
{
    return [&bytes, size](const Call &call) {
        *reinterpret_cast<std::intptr_t *>(call[4]) = std::intptr_t(bytes.constData());
        *reinterpret_cast<PlugInSize *>(call[5]) = size == -2 ? PlugInSize(bytes.size()) : size;
        return std::intptr_t(0);
    };
}

class HostCallsTest : public ::testing::Test
{
protected:
    HostCallsTest()
    {
        g_calls.clear();
        g_answer = [](const Call &) { return std::intptr_t(0); };
    }
    ~HostCallsTest() override { g_answer = nullptr; }
};

}  // namespace

TEST_F(HostCallsTest, SendToHostByMode)
{
    CMemStream container;
    container.WriteDWord(3);
    const auto data = std::intptr_t(container.GetData());
    struct Case
    {
        int mode;
        bool noRenumber;
        Call expected;
    };
    const Case cases[] = {
        {CPositionRecord::SendAppend, true, {0, 0, 1, 0, 0, data, 4}},
        {CPositionRecord::SendInsert, false, {0, 0, 1, 1, 5, data, 4}},
        {CPositionRecord::SendReplace, false, {0, 0, 2, 5, data, 4, 0}},
        {CPositionRecord::SendReplace, true, {0, 0, 2, 5, data, 4, 1}},
    };
    for (const Case &c : cases) {
        g_calls.clear();
        EXPECT_EQ(CPositionRecord::SendToHost(c.mode, 5, c.noRenumber, &kHost, &container), 1);
        EXPECT_EQ(g_calls, std::vector<Call>{c.expected}) << "mode " << c.mode;
    }

    g_calls.clear();
    EXPECT_EQ(CPositionRecord::SendToHost(4, 5, false, &kHost, &container), 0);
    EXPECT_EQ(CPositionRecord::SendToHost(1, 0, false, nullptr, &container), 0);
    EXPECT_EQ(CPositionRecord::SendToHost(1, 0, false, &kHost, nullptr), 0);
    EXPECT_TRUE(g_calls.empty());
    g_answer = [](const Call &) { return std::intptr_t(1); };
    EXPECT_EQ(CPositionRecord::SendToHost(1, 0, false, &kHost, &container), 0);
}

TEST_F(HostCallsTest, TranslateText)
{
    const char16_t translated[] = u"Übersetzt";
    g_answer = [&](const Call &call) {
        EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t *>(call[3])), u"Text"_s);
        EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t *>(call[4])), u"String"_s);
        return std::intptr_t(translated);
    };
    EXPECT_EQ(CPositionRecord::TranslateText(u"Text"_s, u"String"_s, &kHost), u"Übersetzt"_s);
    EXPECT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0][2], 12);

    // No answer, no such host function, no host: the text itself.
    for (std::intptr_t answer : {std::intptr_t(0), std::intptr_t(-1)}) {
        g_answer = [answer](const Call &) { return answer; };
        EXPECT_EQ(CPositionRecord::TranslateText(u"Text"_s, u"String"_s, &kHost), u"Text"_s);
    }
    EXPECT_EQ(CPositionRecord::TranslateText(u"Text"_s, u"String"_s, nullptr), u"Text"_s);
}

TEST_F(HostCallsTest, AnswersAreCopiedAndChecked)
{
    const QByteArray number = Bytes().w(u"1.2"_s).data;
    g_answer = answerWith(number);
    QString text;
    EXPECT_EQ(ReadHostPositionNumber(&kHost, 4, 1, text), 0);
    EXPECT_EQ(text, u"1.2"_s);
    EXPECT_EQ(g_calls.back()[2], 9);
    EXPECT_EQ(g_calls.back()[3], 4);
    EXPECT_EQ(g_calls.back()[6], 1);

    const QByteArray marked = hex("02 00 00 00 07 00 00 00 01 00 00 00");
    g_answer = answerWith(marked);
    QList<std::uint32_t> indexes;
    EXPECT_EQ(ReadHostMarkedPositions(&kHost, indexes), 0);
    EXPECT_EQ(indexes, (QList<std::uint32_t>{7, 1}));
    EXPECT_EQ(g_calls.back()[3], 1);

    const QByteArray container = hex("03 00 00 00 01 00 00 00");
    g_answer = answerWith(container);
    CMemStream copy;
    EXPECT_EQ(ReadHostPosition(&kHost, 2, copy), 0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(copy.GetData()), copy.GetLength()), container);
    EXPECT_NE(copy.GetData(), reinterpret_cast<const std::uint8_t *>(container.constData()));

    // Answers that do not hold what they claim.
    const QByteArray shortNumber = hex("08 00 00 00 31 00");
    const QByteArray shortList = hex("03 00 00 00 07 00 00 00");
    g_answer = answerWith(shortNumber);
    EXPECT_EQ(ReadHostPositionNumber(&kHost, 0, 0, text), 1);
    g_answer = answerWith(shortList);
    EXPECT_EQ(ReadHostMarkedPositions(&kHost, indexes), 1);
    g_answer = answerWith(container, -1);
    EXPECT_EQ(ReadHostPosition(&kHost, 0, copy), 1);

    // The host's own refusals come through.
    g_answer = [](const Call &) { return std::intptr_t(2); };
    EXPECT_EQ(ReadHostPosition(&kHost, 9, copy), 2);
    EXPECT_EQ(ReadHostPositionNumber(&kHost, 9, 0, text), 2);
    EXPECT_EQ(ReadHostPosition(nullptr, 0, copy), 1);
}

TEST(DiscountGroupList, WrittenAndRead)
{
    const QByteArray expected = hex("02 00 00 00"
                                    "04 00 00 00 33 00 41 00"              // "3A"
                                    "08 00 00 00 45 00 4C 00 4B 00 4F 00"  // "ELKO"
                                    "00 00 00 00"                          // ""
                                    "02 00 00 00 4B 00");                  // "K"
    const DiscountGroupList groups = {{u"3A"_s, u"ELKO"_s}, {QString(), u"K"_s}};
    CMemStream s;
    s.WriteDWord(99);
    EXPECT_EQ(WriteDiscountGroupList(s, groups), 1);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(s.GetData()), s.GetLength()), expected);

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

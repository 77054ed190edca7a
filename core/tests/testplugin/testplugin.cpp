// A plug-in library for the host's tests, built in several variants from this
// one source by compile definitions:
//   TEST_TYP           its PlugInTyp
//   TEST_INFO_VERSION  the version word of its info block (default 1)
//   TEST_NO_INFO, TEST_NO_LOAD, TEST_NO_UNLOAD  leave that export out
//   TEST_GROUPS        1 or 2: supplies discount-group list 1 or 2
//
// It behaves like a small position plug-in: each of its positions keeps its
// text as private data and shows it with its position number, which every
// refresh asks the host for. Callbacks beyond the usual ones: 22 upper-cases
// the texts of the marked positions and has the host refresh everything, 98
// throws, 99 names a word the library writes into when it is unloaded.

#include "plugin-interface/hostcalls.h"
#include "plugin-interface/plugininterface.h"
#include "plugin-interface/positioncontainer.h"
#include "plugin-interface/positionrecord.h"
#include "plugin-interface/stringdata.h"

#include <stdexcept>

#ifndef TEST_INFO_VERSION
#define TEST_INFO_VERSION 1
#endif
#ifndef TEST_GROUPS
#define TEST_GROUPS 0
#endif

namespace testplugin {
namespace {

using namespace Qt::StringLiterals;

constexpr std::intptr_t kTyp = TEST_TYP;
constexpr std::uint32_t kFlags = POSFLAG_PRICED | POSFLAG_REFRESH_ON_RENUMBER;

const PlugInInfoBlock kInfo = {TEST_INFO_VERSION, kTyp, 1, u"Test-PlugIn V1.0",
                               TEST_GROUPS != 0 ? PLUGININFO_DISCOUNT_GROUPS : 0, 0};

const HostFunctionTable *g_host = nullptr;
CByteBuffer g_refreshAnswer;
CByteBuffer g_groupsAnswer;
std::intptr_t *g_unloadObserver = nullptr;

// At unloading: adds the answer of host function 3 (-1 once the registry is empty).
struct UnloadReport
{
    ~UnloadReport()
    {
        if (g_unloadObserver)
            *g_unloadObserver += CallHost(g_host, HostCommand::None);
    }
} g_unloadReport;

struct Position
{
    QString Text;
    PositionBody Body;
};

bool readPosition(CMemStream &container, Position &position)
{
    PositionIds ids;
    CMemStream privateData;
    QList<PositionUnit> units;
    return ReadPositionContainer(container, &ids, &position.Body, &privateData, &units) && ids.PlugInTyp == kTyp &&
           ReadStringData(privateData, position.Text);
}

// The container of a position with this text, typed number and shown number.
void writePosition(CMemStream &target, const QString &text, std::uint32_t rangeFirst, std::int32_t manualFlag,
                   const QString &manualNumber, const QString &number)
{
    CMemStream privateData;
    WriteStringData(privateData, text);
    const QString shown = number.isEmpty() ? text : text + u' ' + number;
    PositionText texts;
    texts.Texts = {shown, shown, QString(), QString()};
    CPositionRecord record;
    record.SetIds(std::uint32_t(kTyp), 1, 1);
    record.SetBody(kFlags, POSSTATE_COMPLETE, rangeFirst, 2.5, 2, 1, 0, 1, QString(), {texts}, {}, manualFlag,
                   manualNumber);
    record.WriteContainer(target, &privateData);
}

std::intptr_t answer(CByteBuffer &buffer, const CMemStream &stream, std::intptr_t dataOut, std::intptr_t sizeOut)
{
    if (!buffer.Set(stream.GetData(), stream.GetLength()))
        return 1;
    *reinterpret_cast<std::intptr_t *>(dataOut) = std::intptr_t(buffer.GetData());
    *reinterpret_cast<PlugInSize *>(sizeOut) = PlugInSize(buffer.GetSize());
    return 0;
}

std::intptr_t addPosition(std::intptr_t mode, std::intptr_t index, const QString &typedNumber)
{
    if (mode != CPositionRecord::SendAppend && mode != CPositionRecord::SendInsert)
        return 1;
    CMemStream container;
    writePosition(container, QStringLiteral("Posten"), 0, typedNumber.isEmpty() ? 0 : 1, typedNumber, QString());
    return CPositionRecord::SendToHost(int(mode), index, false, g_host, &container) ? 0 : 1;
}

// Callback 1: a = 1 append, 2 insert before b; c the typed number or null.
std::intptr_t newPosition(std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t)
{
    return GuardBoundary([&] {
        const QString typed = c ? QString::fromUtf16(reinterpret_cast<const char16_t *>(c)) : QString();
        return addPosition(a, b, typed);
    });
}

// Callback 20: appends a position with the typed number the host suggests.
std::intptr_t newSuggestedPosition(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t)
{
    return GuardBoundary([&] {
        QString suggested;
        if (ReadHostPositionNumber(g_host, 0, 1, suggested) != 0)
            return std::intptr_t(1);
        return addPosition(CPositionRecord::SendAppend, 0, suggested);
    });
}

// Rewrites the position at `index` with its text changed, read from the host.
template <typename Change>
bool rewritePosition(std::intptr_t index, bool noRenumber, Change change)
{
    CMemStream container;
    Position position;
    if (ReadHostPosition(g_host, index, container) != 0 || !readPosition(container, position))
        return false;
    QString number;
    ReadHostPositionNumber(g_host, index, 0, number);
    writePosition(container, change(position.Text), position.Body.RangeFirst, position.Body.ManualNumberFlag,
                  position.Body.ManualNumber, number);
    return CPositionRecord::SendToHost(CPositionRecord::SendReplace, index, noRenumber, g_host, &container);
}

// Callback 2: a = index.
std::intptr_t editPosition(std::intptr_t a, std::intptr_t, std::intptr_t, std::intptr_t)
{
    return GuardBoundary(
        [&] { return rewritePosition(a, false, [](const QString &text) { return text + u" geändert"_s; }) ? 0 : 1; });
}

std::intptr_t queryDelete(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t)
{
    return 3;
}

// Callback 4: a = index; *b, *c the container in and out.
std::intptr_t refreshPosition(std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t)
{
    return GuardBoundary([&] {
        const std::intptr_t data = *reinterpret_cast<const std::intptr_t *>(b);
        const PlugInSize size = *reinterpret_cast<const PlugInSize *>(c);
        CMemStream container;
        Position position;
        if (data == 0 || !IsValidBlock(data, size) ||
            !container.SetContent(reinterpret_cast<const void *>(data), std::uint32_t(size)) ||
            !readPosition(container, position))
            return std::intptr_t(1);
        QString number;
        ReadHostPositionNumber(g_host, a, 0, number);
        writePosition(container, position.Text, std::uint32_t(a), position.Body.ManualNumberFlag,
                      position.Body.ManualNumber, number);
        return answer(g_refreshAnswer, container, b, c);
    });
}

// Callback 5: a = 1; *b, *c receive the list.
std::intptr_t discountGroups(std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t)
{
    return GuardBoundary([&] {
        if (a != 1)
            return std::intptr_t(4);
        const DiscountGroupList groups =
            TEST_GROUPS == 1 ? DiscountGroupList{{u"3A"_s, u"ELKO"_s}, {u"7B"_s, u"ELKO"_s}}
                             : DiscountGroupList{{u"3a"_s, u"Elko"_s}, {u"K1"_s, u"Kabelwerk"_s}};
        CMemStream stream;
        WriteDiscountGroupList(stream, groups);
        return answer(g_groupsAnswer, stream, b, c);
    });
}

// Callback 22: the bulk change of the marked positions.
std::intptr_t upperCaseMarked(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t)
{
    return GuardBoundary([&] {
        QList<std::uint32_t> marked;
        if (ReadHostMarkedPositions(g_host, marked) != 0)
            return std::intptr_t(1);
        for (std::uint32_t index : marked)
            if (!rewritePosition(index, true, [](const QString &text) { return text.toUpper(); }))
                return std::intptr_t(1);
        return CallHost(g_host, HostCommand::RefreshPositions, 0);
    });
}

std::intptr_t throwing(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t)
{
    return GuardBoundary([]() -> std::intptr_t { throw std::runtime_error("callback failed"); });
}

// Callback 99: a = the address of a word that UnLoadPlugIn and the unloading add to.
std::intptr_t observeUnload(std::intptr_t a, std::intptr_t, std::intptr_t, std::intptr_t)
{
    g_unloadObserver = reinterpret_cast<std::intptr_t *>(a);
    return 0;
}

// What LoadPlugIn registers; callback 5 only with a discount-group list.
const std::pair<PlugInCallbackId, PlugInFunction> kCallbacks[] = {
    {PlugInCallbackId::GetDiscountGroups, discountGroups},
    {PlugInCallbackId::NewPosition, newPosition},
    {PlugInCallbackId::EditPosition, editPosition},
    {PlugInCallbackId::QueryDelete, queryDelete},
    {PlugInCallbackId::RefreshPosition, refreshPosition},
    {PlugInCallbackId::NewFirstKind, newSuggestedPosition},
    {PlugInCallbackId::ChangeRangeColor, upperCaseMarked},
    {PlugInCallbackId(98), throwing},
    {PlugInCallbackId(99), observeUnload},
};

}  // namespace
}  // namespace testplugin

extern "C" {

#ifndef TEST_NO_INFO
const PlugInInfoBlock *PlugInInfo(std::intptr_t request)
{
    return request == 0 || request == 1 ? &testplugin::kInfo : nullptr;
}
#endif

#ifndef TEST_NO_LOAD
std::intptr_t LoadPlugIn(const HostFunctionTable *host)
{
    using namespace testplugin;
    return GuardBoundary([&] {
        g_host = host;
        for (const auto &[id, function] : kCallbacks)
            if (id != PlugInCallbackId::GetDiscountGroups || TEST_GROUPS != 0)
                host->RegisterFunction(kTyp, 1, std::intptr_t(id), function);
        return std::intptr_t(0);
    });
}
#endif

#ifndef TEST_NO_UNLOAD
std::intptr_t UnLoadPlugIn()
{
    if (testplugin::g_unloadObserver)
        *testplugin::g_unloadObserver += 1000;
    return 0;
}
#endif
}

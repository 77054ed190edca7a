/*
 * Applies one action to every combination position of the host's project, or only the marked ones,
 * and sends each changed position back as a replacement. Run walks the indexes, and Process reads
 * each container, passes over positions of other plug-ins, loads a CKombination, runs the action,
 * checks it and saves and sends it. Actions are closures made by the three factories; an action
 * returning false means "unchanged", not a failure. Failures are counted with up to kNamedFailures
 * position numbers, which FailureText turns into the message.
 */
#include "catalog-plugin/bulkwalk.h"

#include "catalog-plugin/exefunctions.h"
#include "catalog-plugin/kombination.h"
#include "catalog-plugin/pluginstrings.h"
#include "catalog-plugin/resources/stringids.h"

#include "platform/stringformat.h"

#include "plugin-interface/hostcalls.h"
#include "plugin-interface/positioncontainer.h"
#include "plugin-interface/positionrecord.h"

namespace varnex {

CBulkWalk::Action CBulkWalk::ChangeRangeColours(std::uint32_t insertRangeColour, std::uint32_t frameRangeColour)
{
    // Always returns true, so every position visited is rewritten.
    return [insertRangeColour, frameRangeColour](CKombination &k) {
        k.SetInsertRangeColour(insertRangeColour);
        k.SetFrameRangeColour(frameRangeColour);
        return true;
    };
}

CBulkWalk::Action CBulkWalk::ChangeDevices(std::vector<ChangeRule> rules)
{
    // The rules are moved into the closure; whether ApplyChangeRules reports a change decides if
    // the position is written back.
    return [rules = std::move(rules)](CKombination &k) { return ApplyChangeRules(rules, k); };
}

CBulkWalk::Action CBulkWalk::AckChanges()
{
    return [](CKombination &k) {
        // Checked before acknowledging so the acknowledgement covers the current state; Process
        // checks again after the action.
        k.Check();
        k.AckChanges();
        return true;
    };
}

CBulkWalk::Result CBulkWalk::Run(bool markedOnly, const Action &action)
{
    Result result;
    // Set once for the whole walk, before any position is saved.
    m_exe.mode = CPositionRecord::SendReplace;
    if (markedOnly) {
        QList<std::uint32_t> marked;
        // When the marked list cannot be read the result stays empty and the host is not
        // refreshed.
        if (ReadHostMarkedPositions(m_exe.Host(), marked) != 0)
            return result;
        for (std::uint32_t index : marked) {
            CMemStream container;
            // A marked index the host no longer has is passed over.
            if (ReadHostPosition(m_exe.Host(), std::intptr_t(index), container) != 0)
                continue;
            if (!Process(index, container, action, result))
                CountFailure(index, result);
        }
    } else {
        // The host's project cannot hold more positions than 32-bit indexes count.
        for (std::uint32_t index = 0; index < 0x7FFFFFFFu; ++index) {
            CMemStream container;
            // The walk stops at the first index the host cannot read, so indexes are taken as
            // contiguous from 0.
            if (ReadHostPosition(m_exe.Host(), std::intptr_t(index), container) != 0)
                break;
            if (!Process(index, container, action, result))
                CountFailure(index, result);
        }
    }
    // The refresh runs even when nothing was sent.
    result.refreshFailed = CallHost(m_exe.Host(), HostCommand::RefreshPositions, 0) != 0;
    return result;
}

bool CBulkWalk::Process(std::uint32_t index, CMemStream &container, const Action &action, Result &result)
{
    m_exe.index = int(index);
    PositionIds ids;
    PositionBody body;
    CMemStream privateData;
    if (!ReadPositionContainer(container, &ids, &body, &privateData, nullptr))
        return false;
    // Positions of other plug-ins or kinds are passed over as success, so they are neither sent
    // nor counted as failures.
    if (ids.PlugInTyp != kPlugInTyp || ids.SubId != kSubId
        || (ids.PlugInPositionID != PositionCombination && ids.PlugInPositionID != PositionCompleteDevice))
        return true;
    CKombination kombination(m_catalog, &m_exe);
    if (!kombination.ReadData(privateData))
        return false;
    // An unchanged combination is not sent and not counted.
    if (!action(kombination))
        return true;
    kombination.Check();
    CMemStream replacement;
    if (!m_exe.SaveKombination(kombination, body.Quantity, true, &replacement, body.ManualNumberFlag != 0,
                               body.ManualNumber)
        || !CPositionRecord::SendToHost(CPositionRecord::SendReplace, std::intptr_t(index), true, m_exe.Host(),
                                        &replacement))
        return false;
    ++result.sent;
    return true;
}

void CBulkWalk::CountFailure(std::uint32_t index, Result &result)
{
    ++result.failed;
    // Only the first kNamedFailures failures get a name; the count goes on.
    if (result.failedNumbers.size() >= kNamedFailures)
        return;
    // The number the user sees in the project window; the row when it has none.
    QString number;
    if (ReadHostPositionNumber(m_exe.Host(), std::intptr_t(index), 0, number) != 0 || number.isEmpty())
        number = platform::sformat(u"Zeile %d", index + 1);
    result.failedNumbers << number;
}

QString CBulkWalk::FailureText(const Result &result)
{
    if (result.failed == 0)
        return QString();
    QString names = result.failedNumbers.join(QStringLiteral(", "));
    // The ", ..." shows that more positions failed than are named.
    if (result.failed > result.failedNumbers.size())
        names += QStringLiteral(", ...");
    return platform::sformat(GetString(IDS_POSITIONS_NOT_CHANGED), result.failed, names);
}

}  // namespace varnex

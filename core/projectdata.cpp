/*
 * Keeps the project's position list and derives the position numbers from it. The list operations
 * only change entries and record the kind of change. RenumberPositions then walks the list in
 * order, numbers each position from its decoded body through a CPositionCounter, and asks the
 * PositionRefresher to rebuild positions once anything before them changed. Insert and replace
 * mark the entry Changed and delete sets m_needsRefresh; the pass turns both into one running
 * changed state and clears them as it goes. DecodePosition caches each container's decoded form on
 * its entry until the container is replaced.
 */
#include "core/projectdata.h"

#include "core/positioncounter.h"

#include "plugin-interface/memstream.h"

#include <algorithm>
#include <new>

namespace {

// Adds `step` to a run of decimal digits as text, so no run is too long and
// 990 + 10 gives 1000. The sum keeps at least as many digits as the run
// (leading zeros stay: 030 + 10 gives 040).
QString addDecimal(QStringView digits, std::uint32_t step)
{
    QString reversed;
    reversed.reserve(digits.size() + 10);
    // The carry starts as the whole step and is 64-bit, so a step up to UINT32_MAX plus a digit
    // cannot overflow.
    std::uint64_t carry = step;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        carry += std::uint64_t(digits[i].unicode() - u'0');
        reversed.append(QChar(char16_t(u'0' + carry % 10)));
        carry /= 10;
    }
    // A carry left over after the last digit becomes extra leading digits: "5" + 100 leaves 105,
    // writes 5 and carries 10, giving "105".
    for (; carry != 0; carry /= 10)
        reversed.append(QChar(char16_t(u'0' + carry % 10)));
    // The digits were built from the least significant one up, so they are turned around here.
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

}  // namespace

CProjectData::CProjectData() = default;
CProjectData::~CProjectData() = default;

bool CProjectData::AddPosition(const CByteBuffer &container)
{
    CByteBuffer copy;
    if (!copy.Copy(container))
        return false;
    // The copy goes through the move overload, so both overloads build their entries the same way.
    return AddPosition(std::move(copy));
}

bool CProjectData::AddPosition(CByteBuffer &&container)
{
    ProjectPosition entry;
    // An appended entry is not marked Changed; it still counts as a change in the pass when its
    // new number differs from its empty Number.
    entry.Container = std::move(container);
    m_positions.append(std::move(entry));
    m_lastChange = ChangeAppend;
    return true;
}

bool CProjectData::InsertPosition(std::uint32_t index, const CByteBuffer &container)
{
    ProjectPosition entry;
    // The range check comes first, so no copy is made for a bad index.
    if (index >= std::uint64_t(m_positions.size()) || !entry.Container.Copy(container))
        return false;
    // Changed makes the next pass treat this entry and every entry after it as changed.
    entry.Changed = true;
    m_positions.insert(qsizetype(index), std::move(entry));
    m_lastChange = ChangeInsert;
    return true;
}

bool CProjectData::ReplacePosition(std::uint32_t index, const CByteBuffer &container)
{
    CByteBuffer copy;
    if (index >= std::uint64_t(m_positions.size()) || !copy.Copy(container))
        return false;
    ProjectPosition &entry = m_positions[qsizetype(index)];
    entry.Container = std::move(copy);
    // Emptying the cache makes the next DecodePosition read the new container.
    entry.Decoded = {};
    entry.Changed = true;
    // A new container clears an earlier failed refresh.
    entry.Valid = true;
    m_lastChange = ChangeReplace;
    return true;
}

bool CProjectData::DeletePosition(std::uint32_t index)
{
    if (index >= std::uint64_t(m_positions.size()))
        return false;
    m_positions.removeAt(qsizetype(index));
    // No entry is left to carry Changed, so the flag makes the next pass start with the changed
    // state set.
    m_needsRefresh = true;
    m_lastChange = ChangeDelete;
    return true;
}

int CProjectData::Clear()
{
    // Only the positions go; the numbering rules, header texts and m_needsRefresh stay.
    m_positions.clear();
    m_lastChange = ChangeNone;
    return 1;
}

bool CProjectData::RenumberPositions(bool refreshAll, PositionRefresher &plugins)
{
    try {
        // An allocation failure anywhere in the pass becomes false; entries already passed keep
        // their new numbers.
        return RenumberPass(refreshAll, plugins);
    } catch (const std::bad_alloc &) {
        return false;
    }
}

bool CProjectData::RenumberPass(bool refreshAll, PositionRefresher &plugins)
{
    CPositionCounter counter(NumberingRules);
    // Once set, changed stays true for the rest of the list, so every later position with
    // POSFLAG_REFRESH_ON_RENUMBER is refreshed.
    bool changed = m_needsRefresh;
    for (qsizetype i = 0; i < m_positions.size(); ++i) {
        const std::optional<DecodedPosition> position = DecodePosition(i);
        // An unreadable container stops the pass, and m_needsRefresh stays set for the next try.
        if (!position)
            return false;
        const PositionIds &ids = position->Ids;
        const PositionBody &body = position->Body;
        ProjectPosition &entry = m_positions[i];
        // These copies are what SuggestNextNumber reads from the last entry.
        entry.ManualNumberFlag = body.ManualNumberFlag;
        entry.ManualNumber = body.ManualNumber;

        // The counter is asked for every position; for one with POSFLAG_NO_NUMBER the result is
        // dropped and the clearing does not set changed.
        const QString number = counter.NumberPosition(body);
        if (body.Flags & POSFLAG_NO_NUMBER) {
            entry.Number.clear();
        } else {
            if (number != entry.Number)
                changed = true;
            entry.Number = number;
        }

        if ((changed && (body.Flags & POSFLAG_REFRESH_ON_RENUMBER)) || refreshAll) {
            const std::uint8_t *data = entry.Container.GetData();
            std::uint32_t size = entry.Container.GetSize();
            // On 0 the refresher has pointed data and size at the rebuilt container, which it
            // holds only until its next call.
            if (plugins.RefreshPosition(ids.PlugInTyp, ids.SubId, std::uint32_t(i), data, size) == 0) {
                CByteBuffer rebuilt;
                // The bytes are copied out at once because the refresher's buffer is reused on its
                // next call; null data with a nonzero size is refused.
                if ((!data && size != 0) || !rebuilt.Set(data, size))
                    return false;
                // ReplacePosition adds or removes no entries, so entry still refers to this
                // position, and it now carries Changed for the check below.
                ReplacePosition(std::uint32_t(i), rebuilt);
            } else {
                // A refused refresh keeps the old container and number.
                entry.Valid = false;
            }
        }

        // Inserted, replaced or refreshed entries make every following position count as changed.
        if (entry.Changed) {
            changed = true;
            entry.Changed = false;
        }
    }
    // Cleared only after a complete pass; an early return leaves it set.
    m_needsRefresh = false;
    return true;
}

std::optional<DecodedPosition> CProjectData::DecodePosition(qsizetype index) const
{
    if (index < 0 || index >= m_positions.size())
        return std::nullopt;
    const ProjectPosition &entry = m_positions[index];
    // A failed read is cached too, as an empty Position, so it is not retried until the container
    // is replaced.
    if (!entry.Decoded.Read) {
        CMemStream stream;
        stream.LoadFrom(entry.Container);
        entry.Decoded.Position = DecodePositionContainer(stream);
        entry.Decoded.Read = true;
    }
    return entry.Decoded.Position;
}

int CProjectData::GetPositionNumber(std::uint32_t index, QString &number) const
{
    if (index >= std::uint64_t(m_positions.size()))
        return 1;
    number = m_positions[qsizetype(index)].Number;
    return number.isEmpty() ? 2 : 0;
}

bool CProjectData::SuggestNextNumber(QString &number) const
{
    if (m_positions.isEmpty())
        return false;
    const ProjectPosition &last = m_positions.last();
    // Only a last position that had a typed number gives a suggestion.
    if (last.ManualNumberFlag == 0)
        return false;
    QString typed = last.ManualNumber;
    // A typed number starting with the rules' marker is not counted on.
    if (!typed.isEmpty() && typed[0] == QChar(NumberingRules.GetMarker()))
        return false;
    while (!typed.isEmpty() && typed.back().isSpace())
        typed.chop(1);
    qsizetype digits = 0;
    // Counts the decimal digits at the end: "1.09 " trims to "1.09" with 2 digits, and step 1
    // gives "1." + "10" = "1.10"; step 0 gives the same number back.
    while (digits < typed.size()) {
        const char16_t c = typed[typed.size() - 1 - digits].unicode();
        if (c < u'0' || c > u'9')
            break;
        ++digits;
    }
    if (digits == 0)
        return false;
    const qsizetype head = typed.size() - digits;
    number = typed.left(head) + addDecimal(QStringView(typed).mid(head), NumberingRules.GetManualNumberStep());
    return true;
}

void CProjectData::ClearMarks()
{
    for (ProjectPosition &entry : m_positions)
        entry.Marked = false;
}

void CProjectData::SetMarked(std::uint32_t index, bool marked)
{
    // An index out of range is ignored.
    if (index < std::uint64_t(m_positions.size()))
        m_positions[qsizetype(index)].Marked = marked;
}

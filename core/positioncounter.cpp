/*
 * Keeps one counter per open level in m_counters and turns them into a number through the
 * numbering rules, which give each level, counted from 1, its start value, step, separator and
 * format. NumberPosition changes the depth with SetDepth, PushLevel and PopLevel and calls
 * NextNumber to get the text. For a title the depth is set before numbering and a level opens
 * after it; for a title sum the level closes only after numbering.
 */
#include "core/positioncounter.h"

#include "core/resources/stringids.h"
#include "core/stringtable.h"

#include "platform/stringformat.h"

#include <algorithm>
#include <limits>

namespace {

// What a decimal string-to-integer conversion reads from the text: leading
// digits after blanks and a sign, 0 when there are none, saturating at the
// limits of a 32-bit integer.
std::uint32_t counterFromText(const QString &text)
{
    // A typed value beyond the 32-bit range, such as 9999999999, becomes 2147483647 instead of
    // wrapping.
    const std::int64_t v = std::clamp<std::int64_t>(platform::parseIntPrefix(text),
                                                    std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max());
    return std::uint32_t(std::int32_t(v));
}

}  // namespace

// Starts with one level at 0, so the first NextNumber gives level 1 its start value.
CPositionCounter::CPositionCounter(const CNumberingRules &rules) : m_counters{0}, m_rules(&rules)
{
}

CPositionCounter::~CPositionCounter() = default;

bool CPositionCounter::NextNumber(QString &number, int *level, QList<std::uint32_t> *counters,
                                  const PositionBody *body)
{
    const qsizetype d = m_counters.size() - 1;
    if (d < 0) {
        number = GetString(varnexexe::IDS_ERROR);
        return false;
    }
    if (level)
        *level = int(d);
    // The rules count levels from 1, and the list index d is one less.
    const std::uint32_t levelNo = std::uint32_t(d + 1);

    if (body && body->ManualNumberFlag) {
        const QString &typed = body->ManualNumber;
        const QChar marker(m_rules->GetMarker());
        if (typed.isEmpty() || typed[0] != marker) {
            number = typed;
            return true;
        }
        QString digits = typed;
        // Every marker is removed, not just the leading one; with marker '#', "#12" sets the
        // deepest counter to 12.
        digits.remove(marker);
        m_counters[d] = counterFromText(digits);
    } else if (m_counters[d] == 0) {
        m_counters[d] = m_rules->GetStartValue(levelNo);
    } else {
        m_counters[d] += m_rules->GetStep(levelNo);
    }

    number.clear();
    if (counters)
        counters->clear();
    // Counters [3, 2] give FormatLevel(1, 3), then GetSeparator(2), then FormatLevel(2, 2): a
    // separator is chosen by the level that follows it.
    for (qsizetype j = 0; j <= d; ++j) {
        if (counters)
            counters->append(m_counters[j]);
        // After the limit is reached, later levels still go into `counters`; only the text stops
        // growing.
        if (number.size() >= kMaxNumberLength)
            continue;
        if (j > 0)
            number += m_rules->GetSeparator(std::uint32_t(j + 1));
        number += m_rules->FormatLevel(std::uint32_t(j + 1), m_counters[j]);
    }
    // The last level appended may run past the limit, so the text is cut here.
    number.truncate(kMaxNumberLength);
    return true;
}

bool CPositionCounter::PushLevel()
{
    if (m_counters.size() >= kMaxLevels)
        return false;
    m_counters.append(0);
    return true;
}

bool CPositionCounter::PopLevel()
{
    if (m_counters.size() <= 1)
        return false;
    m_counters.removeLast();
    return true;
}

void CPositionCounter::SetDepth(std::uint32_t level)
{
    if (level == 0)
        return;
    const qsizetype depth = qsizetype(std::min(level, kMaxTitleLevel));
    m_counters.resize(depth, 0);
}

QString CPositionCounter::NumberPosition(const PositionBody &body, QList<std::uint32_t> *counters)
{
    // NextNumber leaves the list as it was for a typed number.
    if (counters)
        counters->clear();
    const bool numbered = !(body.Flags & POSFLAG_NO_NUMBER);
    QString number;
    if (body.Flags & POSFLAG_TITLE) {
        // A title with UnitCode 2 under counters [1, 4, 2] drops them to [1, 4], is numbered as
        // [1, 5], then opens a third level at 0 for its contents.
        SetDepth(body.UnitCode);
        if (numbered)
            NextNumber(number, nullptr, counters, &body);
        PushLevel();
    } else if (body.Flags & POSFLAG_TITLE_SUM) {
        // A title sum takes its number at the level of its title's contents, and that level closes
        // afterwards.
        if (numbered)
            NextNumber(number, nullptr, counters, &body);
        PopLevel();
    } else if (numbered) {
        NextNumber(number, nullptr, counters, &body);
    }
    return numbered ? number : QString();
}

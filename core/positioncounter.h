#pragma once
// Turns the positions, in list order, into hierarchical position numbers.
//
// One counter per open outline level, the outermost first; there is always at
// least one level. A counter of 0 counts as not yet started. Titles set the
// depth and open a level, title sums close the deepest one (NumberPosition
// drives this from a position's flags); the renumbering of the project and
// the print run each make one counter per pass. Depth and length are
// bounded: a title level above kMaxTitleLevel counts as kMaxTitleLevel, no
// level opens beyond kMaxLevels, and a number is cut after kMaxNumberLength
// characters, so damaged data cannot make numbers grow without end.

#include "core/numberingrules.h"

#include "plugin-interface/positionbody.h"

#include <QList>

class CPositionCounter
{
public:
    static constexpr std::uint32_t kMaxTitleLevel = 50;
    static constexpr qsizetype kMaxLevels = kMaxTitleLevel + 1;
    static constexpr qsizetype kMaxNumberLength = 255;

    // The rules are not owned and must outlive the counter.
    explicit CPositionCounter(const CNumberingRules &rules);
    ~CPositionCounter();

    // Advances the deepest level and builds the number from all levels. A body
    // with a typed number shows it as typed (no counter moves, no counters
    // reported) or, when it begins with the marker, sets the deepest counter
    // to the number after the marker. `level` receives the deepest level's
    // index (0-based), `counters` every level's counter, outermost first.
    // False and IDS_ERROR when there is no level.
    bool NextNumber(QString &number, int *level = nullptr, QList<std::uint32_t> *counters = nullptr,
                    const PositionBody *body = nullptr);
    // False when kMaxLevels are open already.
    bool PushLevel();
    // Closes the deepest level; false and nothing closed when only one is left.
    bool PopLevel();
    // Opens levels at 0 or drops the deeper ones until there are `level`; 0 does nothing.
    void SetDepth(std::uint32_t level);

    // One position as its flags say: titles set the depth, are numbered and
    // open a level; title sums are numbered and close one; POSFLAG_NO_NUMBER
    // positions take no number (the result is then empty). `counters`
    // (optional) receives what NextNumber reports: every level's counter as
    // the number was made, empty without a number or for a typed one.
    QString NumberPosition(const PositionBody &body, QList<std::uint32_t> *counters = nullptr);

private:
    QList<std::uint32_t> m_counters;
    const CNumberingRules *m_rules;
};

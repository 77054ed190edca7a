#pragma once
// The project: header texts, selling-price level, numbering rules and the
// ordered list of positions (each kept as its container bytes).
//
// The list operations neither renumber nor mark anything modified: every
// caller renumbers afterwards (RenumberPositions), sets the document's
// modified flag and refills the views. The index in the list is the position
// index used everywhere.

#include "core/numberingrules.h"
#include "core/positionrefresher.h"
#include "core/projectposition.h"

#include <QList>

class CProjectData
{
public:
    // Kinds of the last list change (LastChange).
    enum Change : std::int32_t { ChangeNone = 0, ChangeAppend = 1, ChangeInsert = 2, ChangeReplace = 3, ChangeDelete = 5 };

    CProjectData();
    ~CProjectData();

    // False when the copy of the container cannot be allocated or the index
    // is out of range (Insert: not below the count; inserting at the end is
    // AddPosition); the list is then unchanged.
    bool AddPosition(const CByteBuffer &container);
    bool AddPosition(CByteBuffer &&container);
    bool InsertPosition(std::uint32_t index, const CByteBuffer &container);
    // Keeps the replaced entry's number and mark.
    bool ReplacePosition(std::uint32_t index, const CByteBuffer &container);
    // Makes the next renumbering refresh every position with POSFLAG_REFRESH_ON_RENUMBER.
    bool DeletePosition(std::uint32_t index);
    int Clear();

    // Numbers every position from its body. Asks the owning plug-in to
    // rebuild each position with POSFLAG_REFRESH_ON_RENUMBER once a number or
    // the list before it changed, or every position with `refreshAll`; a
    // refused refresh keeps the container and marks the entry not valid.
    // False when a container cannot be read or a rebuilt one cannot be stored
    // (the entries before keep their new numbers).
    bool RenumberPositions(bool refreshAll, PositionRefresher &plugins);

    // 0 and the number; 1 when the index is out of range; 2 when it has none.
    int GetPositionNumber(std::uint32_t index, QString &number) const;
    // A typed number for a new position, counted on from the last position's
    // typed number by the numbering rules' step; false when none can be made.
    bool SuggestNextNumber(QString &number) const;
    void ClearMarks();
    void SetMarked(std::uint32_t index, bool marked);

    qsizetype GetPositionCount() const { return m_positions.size(); }
    const ProjectPosition &GetPosition(qsizetype index) const { return m_positions[index]; }
    const QList<ProjectPosition> &GetPositions() const { return m_positions; }
    // The position's container read whole; nothing when the index is out of
    // range or the container cannot be read.
    std::optional<DecodedPosition> DecodePosition(qsizetype index) const;
    std::int32_t GetLastChange() const { return m_lastChange; }
    bool GetNeedsRefresh() const { return m_needsRefresh; }

    CNumberingRules NumberingRules;
    // Header texts (the project data dialog edits them, the project file stores them).
    QString CustomerSalutation;
    QString CustomerName1;
    QString CustomerName2;
    QString CustomerCity;
    QString CustomerZipCode;
    QString ProjectInfo;
    QString ProjectNr;
    QString CustomerStreet;
    std::int32_t PriceLevel = 1;  // selling price 1 to 3 ("VK 1" to "VK 3")

private:
    bool RenumberPass(bool refreshAll, PositionRefresher &plugins);

    bool m_needsRefresh = false;
    std::int32_t m_lastChange = ChangeNone;
    QList<ProjectPosition> m_positions;
};

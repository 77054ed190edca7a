#pragma once
// A block of up to 32 consecutive rows of a sheet: their ROW records, then
// their cell records in row and column order, then the DBCELL record that
// points back at them.

#include <vector>

#include "exchange/biffcellentry.h"
#include "exchange/biffsheetrecords.h"

class BiffRowBlock
{
public:
    static constexpr quint32 RowsPerBlock = 32;

    quint64 RowRecordsSize() const { return BiffRow::Size * m_rows.size(); }
    quint64 CellRecordsSize() const;
    quint64 RecordSize() const { return RowRecordsSize() + CellRecordsSize() + m_dbCell.RecordSize(); }
    quint64 Write(uchar *out) const;

    std::vector<BiffRow> m_rows;
    std::vector<BiffCellEntry> m_cells;
    BiffDbCell m_dbCell;
};

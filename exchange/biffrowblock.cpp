/*
 * Sizes and writes one row block, walking its ROW records, cell records and DBCELL in the same
 * order for both operations.
 */
#include "exchange/biffrowblock.h"

quint64 BiffRowBlock::CellRecordsSize() const
{
    quint64 size = 0;
    for (const BiffCellEntry &cell : m_cells)
        size += cell.RecordSize();
    return size;
}

// The order ROW records, then cells, then DBCELL is the order `RecordSize` sums and the order the
// DBCELL offsets describe.
quint64 BiffRowBlock::Write(uchar *out) const
{
    uchar *p = out;
    for (const BiffRow &row : m_rows)
        p += row.Write(p);
    for (const BiffCellEntry &cell : m_cells)
        p += cell.Write(p);
    p += m_dbCell.Write(p);
    return quint64(p - out);
}

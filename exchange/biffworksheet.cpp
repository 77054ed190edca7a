/*
 * Sizes and writes one sheet by chaining its records, and for the cell table its row blocks, in a
 * single fixed order.
 */
#include "exchange/biffworksheet.h"

quint64 BiffWorksheet::RecordSize() const
{
    // This sums the same records `Write` emits. `LeadSize` covers BOF, INDEX and DIMENSIONS.
    return LeadSize() + m_cellTable.RecordSize() + m_window2.RecordSize() + m_eof.RecordSize();
}

quint64 BiffWorksheet::Write(uchar *out) const
{
    uchar *p = out;
    p += m_bof.Write(p);
    p += m_index.Write(p);
    p += m_dimensions.Write(p);
    p += m_cellTable.Write(p);
    p += m_window2.Write(p);
    p += m_eof.Write(p);
    return quint64(p - out);
}

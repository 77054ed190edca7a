/*
 * Sizes and writes the workbook globals by passing one visitor over the records. Because
 * `RecordSize` and `Write` share the same visiting order, the size is also the offset at which the
 * first sheet's BOF is written.
 */
#include "exchange/biffworkbookglobals.h"

// Vectors of different record types are visited through `BiffRecord` references, so a single
// lambda can handle all of them.
template<typename Visit>
void BiffWorkbookGlobals::ForEachRecord(Visit visit) const
{
    visit(m_bof);
    visit(m_window1);
    for (const BiffRecord &r : m_fonts)
        visit(r);
    for (const BiffRecord &r : m_xfs)
        visit(r);
    for (const BiffRecord &r : m_styles)
        visit(r);
    for (const BiffRecord &r : m_boundSheets)
        visit(r);
    visit(m_sst);
    visit(m_eof);
}

quint64 BiffWorkbookGlobals::RecordSize() const
{
    quint64 size = 0;
    ForEachRecord([&size](const BiffRecord &r) { size += r.RecordSize(); });
    return size;
}

quint64 BiffWorkbookGlobals::Write(uchar *out) const
{
    uchar *p = out;
    ForEachRecord([&p](const BiffRecord &r) { p += r.Write(p); });
    return quint64(p - out);
}

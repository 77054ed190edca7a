#pragma once
// The records at the start of the workbook stream, in the order they are
// written: BOF, WINDOW1, the FONTs, XFs, STYLEs and BOUNDSHEETs, SST, EOF.
// The lists start empty; the workbook fills them.

#include <vector>

#include "exchange/biffglobalrecords.h"
#include "exchange/biffsst.h"

class BiffWorkbookGlobals
{
public:
    // Equals what `Write` returns; the first sheet's BOF lies there.
    quint64 RecordSize() const;
    quint64 Write(uchar *out) const;

    BiffBof m_bof{BiffBof::WorkbookGlobals};
    BiffWindow1 m_window1;
    std::vector<BiffFont> m_fonts;
    std::vector<BiffXf> m_xfs;
    std::vector<BiffStyle> m_styles;
    std::vector<BiffBoundSheet> m_boundSheets;  // one per sheet, in sheet order
    BiffSst m_sst;
    BiffEof m_eof;

private:
    template<typename Visit> void ForEachRecord(Visit visit) const;
};

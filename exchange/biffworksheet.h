#pragma once
// The records of one sheet, in the order they are written: BOF, INDEX,
// DIMENSIONS, the row blocks, WINDOW2, EOF.

#include "exchange/biffcelltable.h"
#include "exchange/biffglobalrecords.h"
#include "exchange/biffsheetrecords.h"

class BiffWorksheet
{
public:
    // Bytes of the records from BOF to INDEX and DIMENSIONS, where the first row block begins.
    quint64 LeadSize() const { return m_bof.RecordSize() + m_index.RecordSize() + m_dimensions.RecordSize(); }
    quint64 RecordSize() const;
    quint64 Write(uchar *out) const;

    BiffBof m_bof{BiffBof::Worksheet};
    BiffIndex m_index;
    BiffDimensions m_dimensions;
    BiffCellTable m_cellTable;
    BiffWindow2 m_window2;
    BiffEof m_eof;
};

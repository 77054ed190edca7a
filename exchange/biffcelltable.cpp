/*
 * Sizes and writes a sheet's cell table by visiting its row blocks in vector order, so the byte
 * count `Write` returns matches `RecordSize`.
 */
#include "exchange/biffcelltable.h"

quint64 BiffCellTable::RecordSize() const
{
    quint64 size = 0;
    for (const BiffRowBlock &block : m_blocks)
        size += block.RecordSize();
    return size;
}

quint64 BiffCellTable::Write(uchar *out) const
{
    uchar *p = out;
    for (const BiffRowBlock &block : m_blocks)
        p += block.Write(p);
    return quint64(p - out);
}

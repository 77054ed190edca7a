#pragma once
// The records that frame a sheet's cells: INDEX, DIMENSIONS, ROW, DBCELL and
// WINDOW2. The save fills rows, extents and stream offsets in.

#include <vector>

#include "exchange/biffrecord.h"

class BiffIndex : public BiffRecord
{
public:
    BiffIndex() : BiffRecord(0x020B) {}
    quint64 DataSize() const override { return 16 + 4 * quint64(m_dbCellPositions.size()); }

    quint32 m_firstRow = 0;
    quint32 m_lastRowPlusOne = 0;
    std::vector<quint32> m_dbCellPositions = {0};  // stream offset of each row block's DBCELL

protected:
    void WriteData(uchar *data) const override;
};

class BiffDimensions : public BiffRecord
{
public:
    BiffDimensions() : BiffRecord(0x0200) {}
    quint64 DataSize() const override { return 14; }

    quint32 m_firstRow = 0;
    quint32 m_lastRowPlusOne = 0;
    quint16 m_firstColumn = 0;
    quint16 m_lastColumnPlusOne = 0;

protected:
    void WriteData(uchar *data) const override;
};

class BiffRow : public BiffRecord
{
public:
    static constexpr quint64 Size = 20;  // record size, header included

    BiffRow() : BiffRecord(0x0208) {}
    quint64 DataSize() const override { return 16; }

    quint16 m_row = 0;
    quint16 m_firstColumn = 0;
    quint16 m_lastColumnPlusOne = 0;
    quint16 m_height = 255;  // twips
    quint32 m_options = 0;

protected:
    void WriteData(uchar *data) const override;
};

class BiffDbCell : public BiffRecord
{
public:
    BiffDbCell() : BiffRecord(0x00D7) {}
    quint64 DataSize() const override { return 4 + 2 * quint64(m_rowOffsets.size()); }

    // From the start of this record back to the start of the block's first ROW.
    quint32 m_firstRowOffset = 0;
    // Per ROW record, the offset of that row's first cell record: the first
    // from the start of the block's second ROW record, each further one from
    // the previous row's first cell record.
    std::vector<quint16> m_rowOffsets;

protected:
    void WriteData(uchar *data) const override;
};

class BiffWindow2 : public BiffRecord
{
public:
    static constexpr quint16 Selected = 0x0200;

    BiffWindow2() : BiffRecord(0x023E) {}
    quint64 DataSize() const override { return 18; }

    quint16 m_options = 0x06B6;
    quint16 m_firstVisibleRow = 0;
    quint16 m_firstVisibleColumn = 0;
    quint16 m_gridLineColour = 64;
    quint16 m_zoomPageBreakPreview = 0;
    quint16 m_zoomNormal = 0;

protected:
    void WriteData(uchar *data) const override;
};

/*
 * Serializes the records that frame a sheet's cells. Each method fills exactly the bytes its
 * class's `DataSize` reports, and writes zeros for the fields the save never uses.
 */
#include "exchange/biffsheetrecords.h"

#include <QtEndian>

#include <cstring>

void BiffIndex::WriteData(uchar *data) const
{
    // Bytes 0–3 and 12–15 are always zero, and the DBCELL positions start at byte 16, one 4-byte
    // entry each.
    qToLittleEndian<quint32>(0, data);
    qToLittleEndian<quint32>(m_firstRow, data + 4);
    qToLittleEndian<quint32>(m_lastRowPlusOne, data + 8);
    qToLittleEndian<quint32>(0, data + 12);
    for (size_t i = 0; i < m_dbCellPositions.size(); ++i)
        qToLittleEndian<quint32>(m_dbCellPositions[i], data + 16 + 4 * i);
}

void BiffDimensions::WriteData(uchar *data) const
{
    qToLittleEndian<quint32>(m_firstRow, data);
    qToLittleEndian<quint32>(m_lastRowPlusOne, data + 4);
    qToLittleEndian<quint16>(m_firstColumn, data + 8);
    qToLittleEndian<quint16>(m_lastColumnPlusOne, data + 10);
    // A trailing zero word brings the data to the 14 bytes that `DataSize` reports.
    qToLittleEndian<quint16>(0, data + 12);
}

void BiffRow::WriteData(uchar *data) const
{
    qToLittleEndian<quint16>(m_row, data);
    qToLittleEndian<quint16>(m_firstColumn, data + 2);
    qToLittleEndian<quint16>(m_lastColumnPlusOne, data + 4);
    qToLittleEndian<quint16>(m_height, data + 6);
    // Bytes 8 through 11 are always written as zero.
    qToLittleEndian<quint16>(0, data + 8);
    qToLittleEndian<quint16>(0, data + 10);
    qToLittleEndian<quint32>(m_options, data + 12);
}

void BiffDbCell::WriteData(uchar *data) const
{
    qToLittleEndian<quint32>(m_firstRowOffset, data);
    // The 16-bit offsets follow the 4-byte first-row offset, giving 4 + 2 × n bytes.
    for (size_t i = 0; i < m_rowOffsets.size(); ++i)
        qToLittleEndian<quint16>(m_rowOffsets[i], data + 4 + 2 * i);
}

void BiffWindow2::WriteData(uchar *data) const
{
    qToLittleEndian<quint16>(m_options, data);
    qToLittleEndian<quint16>(m_firstVisibleRow, data + 2);
    qToLittleEndian<quint16>(m_firstVisibleColumn, data + 4);
    qToLittleEndian<quint16>(m_gridLineColour, data + 6);
    // Byte 8 and bytes 14–17 are always zero, which makes 18 bytes in total.
    qToLittleEndian<quint16>(0, data + 8);
    qToLittleEndian<quint16>(m_zoomPageBreakPreview, data + 10);
    qToLittleEndian<quint16>(m_zoomNormal, data + 12);
    qToLittleEndian<quint32>(0, data + 14);
}

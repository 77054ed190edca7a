/*
 * Writes the little-endian bodies of the BIFF cell records. Each single-cell record begins with
 * row, column and XF index in 6 bytes, followed by its value at offset 6. MULRK instead carries
 * row and first column, 6 bytes per cell and the last column at the end. The caller provides a
 * buffer large enough for each body.
 */
#include "exchange/biffcellrecords.h"

#include <QtEndian>

#include <bit>

namespace {

void writeCellHeader(uchar *data, quint16 row, quint16 column, quint16 xfIndex)
{
    qToLittleEndian<quint16>(row, data);
    qToLittleEndian<quint16>(column, data + 2);
    qToLittleEndian<quint16>(xfIndex, data + 4);
}

}  // namespace

void BiffLabelSst::WriteData(uchar *data) const
{
    writeCellHeader(data, m_row, m_column, m_xfIndex);
    qToLittleEndian<quint32>(m_stringIndex, data + 6);
}

void BiffNumber::WriteData(uchar *data) const
{
    writeCellHeader(data, m_row, m_column, m_xfIndex);
    // bit_cast keeps the double's exact bit pattern; only the byte order is fixed to
    // little-endian.
    qToLittleEndian<quint64>(std::bit_cast<quint64>(m_value), data + 6);
}

void BiffRk::WriteData(uchar *data) const
{
    writeCellHeader(data, m_row, m_column, m_xfIndex);
    qToLittleEndian<quint32>(m_rk, data + 6);
}

void BiffMulRk::WriteData(uchar *data) const
{
    qToLittleEndian<quint16>(m_row, data);
    qToLittleEndian<quint16>(m_firstColumn, data + 2);
    // Each cell takes 2 bytes of XF index and 4 of RK value, so n cells need 4 + 6n + 2 bytes in
    // all.
    uchar *p = data + 4;
    for (const Cell &c : m_cells) {
        qToLittleEndian<quint16>(c.xfIndex, p);
        qToLittleEndian<quint32>(c.rk, p + 2);
        p += 6;
    }
    qToLittleEndian<quint16>(m_lastColumn, p);
}

/*
 * Serializes the fields of the global records into the data area that `BiffRecord::Write`
 * provides. Each `WriteData` fills exactly the number of bytes its class's `DataSize` reports,
 * storing multi-byte fields little-endian and single bytes directly. Names are written through
 * their string objects, which add their own count and flags.
 */
#include "exchange/biffglobalrecords.h"

#include <QtEndian>

// Four 16-bit fields followed by two 32-bit fields fill the 16 bytes that `BiffBof::DataSize`
// reports.
void BiffBof::WriteData(uchar *data) const
{
    qToLittleEndian<quint16>(m_version, data);
    qToLittleEndian<quint16>(m_type, data + 2);
    qToLittleEndian<quint16>(m_buildIdentifier, data + 4);
    qToLittleEndian<quint16>(m_buildYear, data + 6);
    qToLittleEndian<quint32>(m_fileHistoryFlags, data + 8);
    qToLittleEndian<quint32>(m_lowestVersion, data + 12);
}

void BiffWindow1::WriteData(uchar *data) const
{
    // Collecting the nine 16-bit fields in order lets one loop write them at offsets 0, 2, …, 16,
    // which makes 18 bytes.
    const quint16 fields[] = {m_left, m_top, m_width, m_height, m_options,
                              m_activeSheet, m_firstVisibleTab, m_selectedSheets, m_tabRatio};
    for (int i = 0; i < 9; ++i)
        qToLittleEndian<quint16>(fields[i], data + 2 * i);
}

void BiffFont::WriteData(uchar *data) const
{
    qToLittleEndian<quint16>(m_height, data);
    qToLittleEndian<quint16>(m_options, data + 2);
    qToLittleEndian<quint16>(m_colourIndex, data + 4);
    qToLittleEndian<quint16>(m_weight, data + 6);
    qToLittleEndian<quint16>(m_escapement, data + 8);
    // One-byte fields are copied as they are, since byte order does not apply to them.
    data[10] = m_underline;
    data[11] = m_family;
    data[12] = m_characterSet;
    data[13] = m_reserved;
    // The name starts at offset 14 and adds its own count and flags bytes, which is why `DataSize`
    // is 14 plus `m_name.Size()`.
    m_name.Write(data + 14);
}

void BiffXf::WriteData(uchar *data) const
{
    qToLittleEndian<quint16>(m_fontIndex, data);
    qToLittleEndian<quint16>(m_formatIndex, data + 2);
    qToLittleEndian<quint16>(m_typeProtectionParent, data + 4);
    data[6] = m_alignment;
    data[7] = m_rotation;
    data[8] = m_indentDirection;
    data[9] = m_usedAttributes;
    qToLittleEndian<quint32>(m_borderStyles, data + 10);
    qToLittleEndian<quint32>(m_borderColoursPattern, data + 14);
    qToLittleEndian<quint16>(m_fillColours, data + 18);
}

void BiffStyle::WriteData(uchar *data) const
{
    qToLittleEndian<quint16>(m_xfIndex, data);
    // A built-in style stores its style number and outline level in bytes 2 and 3, so its data is
    // 4 bytes. Any other style stores a long string starting at byte 2.
    if (IsBuiltIn()) {
        data[2] = m_builtInStyle;
        data[3] = m_outlineLevel;
    } else {
        m_name.Write(data + 2);
    }
}

void BiffBoundSheet::WriteData(uchar *data) const
{
    qToLittleEndian<quint32>(m_bofPosition, data);
    data[4] = m_visibility;
    data[5] = m_sheetType;
    // The name follows the 4-byte offset and the two type bytes, at offset 6.
    m_name.Write(data + 6);
}

/*
 * Builds and serializes one 128-byte directory entry. The name is stored as little-endian UTF-16
 * with its byte length including the terminator, and the tree links, start sector and size go at
 * fixed offsets. Every other byte is zero.
 */
#include "exchange/cfbdirentry.h"

#include <QtEndian>

#include <cstring>

void CfbDirEntry::SetName(const QString &name)
{
    m_name = name.left(MaxNameLength);
    // For example, "Root Entry" has 10 units, so the stored length is (10 + 1) × 2 = 22.
    m_nameLength = quint16((m_name.size() + 1) * 2);
}

void CfbDirEntry::Serialize(uchar *out) const
{
    // Zeroing first supplies the name's terminator and all the fields that are not written.
    std::memset(out, 0, Size);
    // The loop also stops at 31 units, so the name never reaches bytes 62–63 and the terminator
    // stays zero even if `m_name` was set directly.
    for (qsizetype i = 0; i < m_name.size() && i < MaxNameLength; ++i)
        qToLittleEndian<quint16>(m_name[i].unicode(), out + 2 * i);
    qToLittleEndian<quint16>(m_nameLength, out + 64);
    out[66] = m_type;
    out[67] = m_colour;
    qToLittleEndian<quint32>(m_left, out + 68);
    qToLittleEndian<quint32>(m_right, out + 72);
    qToLittleEndian<quint32>(m_child, out + 76);
    // class id, state bits and both times stay zero
    qToLittleEndian<quint32>(m_startSector, out + 116);
    qToLittleEndian<quint32>(m_size, out + 120);
}

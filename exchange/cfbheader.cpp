/*
 * Holds the header values of a new version-3 file and writes them as the 512 bytes of block 0,
 * with every integer little-endian at its fixed offset.
 */
#include "exchange/cfbheader.h"

#include <QtEndian>

#include <cstring>

CfbHeader::CfbHeader()
{
    // All slots start free except slot 0, which names sector 0 as the first FAT sector, in line
    // with m_fatSectors of 1.
    m_fatSlots.fill(cfb::FreeSect);
    m_fatSlots[0] = 0;
}

void CfbHeader::Serialize(uchar *out) const
{
    static const uchar signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    // Zeroing first leaves every byte between the written fields zero.
    std::memset(out, 0, 512);
    std::memcpy(out, signature, 8);
    qToLittleEndian<quint16>(m_minorVersion, out + 0x18);
    qToLittleEndian<quint16>(m_majorVersion, out + 0x1A);
    qToLittleEndian<quint16>(0xFFFE, out + 0x1C);
    qToLittleEndian<quint16>(m_sectorShift, out + 0x1E);
    qToLittleEndian<quint16>(m_miniSectorShift, out + 0x20);
    qToLittleEndian<quint32>(m_directorySectors, out + 0x28);
    qToLittleEndian<quint32>(m_fatSectors, out + 0x2C);
    qToLittleEndian<quint32>(m_firstDirectorySector, out + 0x30);
    qToLittleEndian<quint32>(m_transactionSignature, out + 0x34);
    qToLittleEndian<quint32>(m_miniStreamCutoff, out + 0x38);
    qToLittleEndian<quint32>(m_firstMiniFatSector, out + 0x3C);
    qToLittleEndian<quint32>(m_miniFatSectors, out + 0x40);
    qToLittleEndian<quint32>(m_firstDifatSector, out + 0x44);
    qToLittleEndian<quint32>(m_difatSectors, out + 0x48);
    // 109 slots of 4 bytes starting at 0x4C end exactly at byte 512.
    for (int i = 0; i < cfb::HeaderFatSlots; ++i)
        qToLittleEndian<quint32>(m_fatSlots[i], out + 0x4C + 4 * i);
}

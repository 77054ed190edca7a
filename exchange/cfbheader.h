#pragma once
// The 512-byte header of a version-3 compound file as the writer keeps it in
// memory; `Serialize` gives the bytes of block 0.

#include <QtGlobal>

#include <array>

namespace cfb {
// Sector marks of the FAT and the header fields; NoStream marks an absent directory link.
constexpr quint32 FreeSect = 0xFFFFFFFF;
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FatSect = 0xFFFFFFFD;
constexpr quint32 DifSect = 0xFFFFFFFC;
constexpr quint32 NoStream = 0xFFFFFFFF;
// Entries of one FAT or mini FAT sector, and FAT sector numbers in one DIFAT sector.
constexpr int EntriesPerSector = 128;
constexpr int DifatEntriesPerSector = 127;
constexpr int HeaderFatSlots = 109;
constexpr quint32 MiniStreamCutoff = 4096;
}  // namespace cfb

class CfbHeader
{
public:
    CfbHeader();  // the values of a newly created file

    quint32 SectorSize() const { return 1u << m_sectorShift; }
    quint32 MiniSectorSize() const { return 1u << m_miniSectorShift; }

    void Serialize(uchar *out) const;  // 512 bytes

    quint16 m_minorVersion = 0x003B;
    quint16 m_majorVersion = 3;
    quint16 m_sectorShift = 9;
    quint16 m_miniSectorShift = 6;
    quint32 m_directorySectors = 0;  // always 0 in version 3
    quint32 m_fatSectors = 1;
    quint32 m_firstDirectorySector = 1;
    quint32 m_transactionSignature = 0;
    quint32 m_miniStreamCutoff = cfb::MiniStreamCutoff;
    quint32 m_firstMiniFatSector = cfb::EndOfChain;
    quint32 m_miniFatSectors = 0;
    quint32 m_firstDifatSector = cfb::EndOfChain;
    quint32 m_difatSectors = 0;
    std::array<quint32, cfb::HeaderFatSlots> m_fatSlots;
};

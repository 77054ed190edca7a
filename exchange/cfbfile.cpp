/*
 * Builds a compound file in memory and on disk at once. Directory entries sit in m_entries in
 * global name order, beside a CfbDirTree of storages that maps each entry to its parent. Sectors
 * are handed out from append-only FAT and mini FAT tables, and stream bytes go into sector chains
 * as soon as they arrive. Path operations move m_current through the tree, and a guard puts it
 * back afterwards. Every AddStream on an open file and every successful WriteStream end in
 * WriteMetadata, so the directory, tables and header match the sectors written so far.
 */
#include "exchange/cfbfile.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

using namespace cfb;

namespace {

// Restores the current storage when a path operation returns.
class CurrentStorageGuard
{
public:
    // Keeps a reference to the caller's current-storage pointer and its value now; the destructor
    // writes that value back on every return path, so an EnterStorage inside the caller's scope
    // never outlives it.
    explicit CurrentStorageGuard(CfbDirTree *&current) : m_ref(current), m_saved(current) {}
    ~CurrentStorageGuard() { m_ref = m_saved; }

private:
    CfbDirTree *&m_ref;
    CfbDirTree *m_saved;
};

// Entries are ordered by name length first, then code unit by code unit.
bool nameLess(QStringView a, QStringView b)
{
    // Example: "B" sorts before "Ab" because it is shorter; only equal lengths compare code units,
    // by numeric value, so the order is case-sensitive and ignores locale.
    if (a.size() != b.size())
        return a.size() < b.size();
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](QChar x, QChar y) { return x.unicode() < y.unicode(); });
}

// Visits a node before its children, recursing once per storage level; RenumberFrom uses it to
// reach every node.
void forEachNode(CfbDirTree *node, const auto &visit)
{
    visit(node);
    for (auto &child : node->children)
        forEachNode(child.get(), visit);
}

}  // namespace

CfbFile::CfbFile() = default;

CfbFile::~CfbFile()
{
    Close();
}

bool CfbFile::IsOpen() const
{
    return m_file.IsOpen();
}

bool CfbFile::Close()
{
    Forget();
    m_file.Close();
    return true;
}

bool CfbFile::Commit()
{
    // The block file commits first; the state is forgotten whether or not that succeeded.
    const bool ok = m_file.Commit();
    Forget();
    return ok;
}

void CfbFile::Forget()
{
    // m_current is cleared together with m_root because it points into that tree.
    m_header = CfbHeader();
    m_fat.clear();
    m_miniFat.clear();
    m_firstFreeFat = m_firstFreeMiniFat = 0;
    m_fatSectors.clear();
    m_difatSectors.clear();
    m_miniFatSectors.clear();
    m_entries.clear();
    m_root.reset();
    m_current = nullptr;
    m_miniStream.clear();
}

bool CfbFile::Create(const QString &path)
{
    // Close runs first so a second Create on the same object drops the previous file and its
    // tables.
    Close();
    if (!m_file.Create(path))
        return false;

    WriteHeader();

    // Sector 0 holds the FAT, sector 1 the directory.
    m_fat.assign(EntriesPerSector, FreeSect);
    // FAT entry 0 marks sector 0 as a FAT sector and entry 1 ends the one-sector directory chain;
    // the other 126 entries start free, and allocation resumes at 2.
    m_fat[0] = FatSect;
    m_fat[1] = EndOfChain;
    m_firstFreeFat = 2;
    m_fatSectors = {0};
    WriteTables();

    // The root is entry 0 and the only entry not placed by name; InsertPosition starts at 1, so
    // the root never moves.
    CfbDirEntry root;
    root.SetName(QStringLiteral("Root Entry"));
    root.m_type = CfbDirEntry::Root;
    m_entries.push_back(root);
    WriteDirectory();

    m_root = std::make_unique<CfbDirTree>();
    m_current = m_root.get();

    // A failed flush closes again, so the object is never left open after a false result.
    if (!m_file.Flush()) {
        Close();
        return false;
    }
    return true;
}

CfbResult CfbFile::AddStream(QStringView path)
{
    if (!IsOpen())
        return CfbWriteFailed;
    // WriteMetadata runs even when the insert failed and returns the insert's result unless the
    // flush fails.
    return WriteMetadata(InsertEntry(path, CfbDirEntry::Stream));
}

CfbResult CfbFile::AddStorage(QStringView path)
{
    // Unlike AddStream this neither checks IsOpen nor writes metadata; it is reached from
    // InsertEntry for a storage missing from a path, and the enclosing AddStream then writes the
    // metadata once.
    return InsertEntry(path, CfbDirEntry::Storage);
}

void CfbFile::SplitPath(QStringView path, QStringView &storage, QStringView &name)
{
    // Splits at the last backslash: "S" gives no storage and "S"; "\S" gives the root "\" and "S";
    // "A\B\S" gives "A\B" and "S"; "A\" gives "A" and an empty name, which InsertEntry refuses.
    const qsizetype cut = path.lastIndexOf(u'\\');
    if (cut < 0) {
        storage = QStringView();
        name = path;
    } else if (cut == 0) {
        storage = path.left(1);  // the root
        name = path.mid(1);
    } else {
        storage = path.left(cut);
        name = path.mid(cut + 1);
    }
}

CfbDirTree *CfbFile::ChildNamed(const CfbDirTree *storage, QStringView name) const
{
    for (const auto &child : storage->children)
        if (QStringView(m_entries[child->entryNumber].m_name) == name)
            return child.get();
    return nullptr;
}

CfbResult CfbFile::EnterStorage(QStringView path)
{
    // Empty parts are skipped, so "A\\B" walks like "A\B", and ".." at the root stays at the root;
    // m_current changes only when every part resolved.
    CfbDirTree *node = path.startsWith(u'\\') ? m_root.get() : m_current;
    for (QStringView part : path.tokenize(u'\\', Qt::SkipEmptyParts)) {
        if (part == u".")
            continue;
        if (part == u"..") {
            if (node->parent)
                node = node->parent;
            continue;
        }
        CfbDirTree *child = ChildNamed(node, part);
        // A stream of that name blocks the walk just as a missing child does: both give
        // CfbStorageNotFound.
        if (!child || m_entries[child->entryNumber].m_type != CfbDirEntry::Storage)
            return CfbStorageNotFound;
        node = child;
    }
    m_current = node;
    return CfbOk;
}

CfbDirTree *CfbFile::FindEntry(QStringView path)
{
    // The guard undoes the EnterStorage below, so a lookup never moves the current storage.
    CurrentStorageGuard guard(m_current);
    QStringView storage, name;
    SplitPath(path, storage, name);
    if (!storage.isEmpty() && EnterStorage(storage) != CfbOk)
        return nullptr;
    return ChildNamed(m_current, name);
}

CfbResult CfbFile::InsertEntry(QStringView path, CfbDirEntry::ObjectType type)
{
    CurrentStorageGuard guard(m_current);
    QStringView storage, name;
    SplitPath(path, storage, name);
    // A missing storage is added through AddStorage, which recurses through InsertEntry for each
    // missing level: for "A\B\S" with neither storage present, "A" is added, then "B" inside it,
    // then "S". A stream already holding a storage's name makes the add fail with
    // CfbDuplicateName, which is returned.
    if (!storage.isEmpty() && EnterStorage(storage) != CfbOk) {
        const CfbResult added = AddStorage(storage);
        if (added != CfbOk)
            return added;
        // Entering now succeeds because the storage was just added; m_current stays on it until
        // the guard restores it.
        EnterStorage(storage);
    }
    if (name.isEmpty())
        return CfbInvalidName;
    if (name.size() > CfbDirEntry::MaxNameLength)
        return CfbNameTooLong;
    if (ChildNamed(m_current, name))
        return CfbDuplicateName;

    CfbDirEntry entry;
    entry.SetName(name.toString());
    entry.m_type = type;
    // The position is global over all entries, not per storage, so m_entries stays sorted by name
    // after entry 0, and each storage's children, kept in entry-number order, are in name order
    // too.
    const quint32 position = InsertPosition(entry.m_name);
    // Only an insert before the end moves existing entries; RenumberFrom runs before the insert so
    // the new entry's own number is not shifted.
    if (position < m_entries.size())
        RenumberFrom(position);
    m_entries.insert(m_entries.begin() + position, entry);
    AttachNode(m_current, position);
    // Only the storage that gained a child is relinked; RenumberFrom kept the links of the other
    // storages valid.
    RelinkChildren(m_current);
    return CfbOk;
}

quint32 CfbFile::InsertPosition(const QString &name) const
{
    // Returns the first entry not less than the name. Example: with Root and "Ab", "B" gets 1,
    // ahead of "Ab". An equal name in another storage also stops the scan, so the new entry goes
    // before it.
    for (quint32 i = 1; i < m_entries.size(); ++i)
        if (!nameLess(m_entries[i].m_name, name))
            return i;
    return quint32(m_entries.size());
}

void CfbFile::RenumberFrom(quint32 position)
{
    // The root's number 0 is always below position, which is at least 1.
    forEachNode(m_root.get(), [position](CfbDirTree *node) {
        if (node->entryNumber >= position)
            ++node->entryNumber;
    });
    const auto shift = [position](quint32 &link) {
        // NoStream links stay as they are; every other link at or past the insert point moves up
        // by one with its entry.
        if (link != NoStream && link >= position)
            ++link;
    };
    for (CfbDirEntry &e : m_entries) {
        shift(e.m_left);
        shift(e.m_right);
        shift(e.m_child);
    }
}

void CfbFile::AttachNode(CfbDirTree *storage, quint32 entryNumber)
{
    auto node = std::make_unique<CfbDirTree>();
    node->parent = storage;
    node->entryNumber = entryNumber;
    auto at = std::find_if(storage->children.begin(), storage->children.end(),
                           [entryNumber](const auto &c) { return c->entryNumber > entryNumber; });
    storage->children.insert(at, std::move(node));
}

// The middle child heads a chain of the smaller names to its left and a chain
// of the larger ones to its right; every entry stays black.
void CfbFile::RelinkChildren(CfbDirTree *storage)
{
    const auto &c = storage->children;
    const size_t n = c.size();
    CfbDirEntry &parent = m_entries[storage->entryNumber];
    if (n == 0) {
        parent.m_child = NoStream;
        return;
    }
    // Example with children c0 to c3: m is 2, the parent points at c2, c2's left is c1, c1's left
    // is c0, and c2's right is c3; children before m link only leftward, those after only
    // rightward.
    const size_t m = n / 2;
    parent.m_child = c[m]->entryNumber;
    for (size_t i = 0; i < n; ++i) {
        CfbDirEntry &e = m_entries[c[i]->entryNumber];
        e.m_left = (i >= 1 && i <= m) ? c[i - 1]->entryNumber : NoStream;
        e.m_right = (i >= m && i + 1 < n) ? c[i + 1]->entryNumber : NoStream;
    }
}

CfbResult CfbFile::WriteStream(QStringView path, const char *data, quint32 size)
{
    if (!IsOpen())
        return CfbWriteFailed;
    CfbDirTree *node = FindEntry(path);
    if (!node || m_entries[node->entryNumber].m_type != CfbDirEntry::Stream)
        return CfbStreamNotFound;
    const quint32 number = node->entryNumber;
    // WriteStream writes only into a stream that has neither a size nor a first sector.
    if (m_entries[number].m_size != 0 || m_entries[number].m_startSector != EndOfChain)
        return CfbStreamNotEmpty;

    // Content of 4096 bytes and more goes into FAT sectors, smaller non-empty content into the
    // mini stream, and empty content writes only the metadata.
    if (size >= MiniStreamCutoff) {
        const quint32 first = WriteChain(EndOfChain, reinterpret_cast<const uchar *>(data), size);
        m_entries[number].m_startSector = first;
        m_entries[number].m_size = size;
    } else if (size > 0) {
        WriteMiniStream(m_entries[number], data, size);
    }
    return WriteMetadata(CfbOk);
}

void CfbFile::WriteMiniStream(CfbDirEntry &entry, const char *data, quint32 size)
{
    // The container's first sector comes before the mini FAT's, as the
    // writer has always laid out its files.
    if (m_entries[0].m_startSector == EndOfChain) {
        const quint32 container = AllocateSector();
        WriteFilled(container, 0);
        m_entries[0].m_startSector = container;
        m_entries[0].m_size = m_header.SectorSize();
    }

    const quint32 miniSize = m_header.MiniSectorSize();
    // Rounds up to whole mini sectors: 100 bytes give 2, the second holding 36 bytes followed by
    // 28 zero bytes.
    const quint32 count = (size + miniSize - 1) / miniSize;
    quint32 previous = EndOfChain;
    for (quint32 i = 0; i < count; ++i) {
        const quint32 sector = AllocateMiniSector();
        // The first mini sector starts the entry's chain, and each later one is linked from the
        // previous one in the mini FAT; the last keeps the EndOfChain that AllocateMiniSector set.
        if (previous == EndOfChain)
            entry.m_startSector = sector;
        else
            m_miniFat[previous] = sector;
        previous = sector;

        const qsizetype end = qsizetype(sector + 1) * miniSize;
        if (m_miniStream.size() < end)
            m_miniStream.resize(end, '\0');
        const quint32 piece = std::min(miniSize, size - i * miniSize);
        char *target = m_miniStream.data() + qsizetype(sector) * miniSize;
        std::memcpy(target, data + qsizetype(i) * miniSize, piece);
        std::memset(target + piece, 0, miniSize - piece);
    }
    entry.m_size = size;

    // The whole mini stream is rewritten over the root's chain each time, reusing its sectors and
    // adding sectors as it grows.
    m_entries[0].m_size = quint32(m_miniStream.size());
    WriteChain(m_entries[0].m_startSector, reinterpret_cast<const uchar *>(m_miniStream.constData()),
               quint64(m_miniStream.size()));
}

quint32 CfbFile::AllocateSector()
{
    // Entries before m_firstFreeFat never become free again, so the scan resumes where the last
    // allocation ended.
    const auto skipUsed = [this] {
        while (m_firstFreeFat < m_fat.size() && m_fat[m_firstFreeFat] != FreeSect)
            ++m_firstFreeFat;
    };
    skipUsed();
    if (m_firstFreeFat == m_fat.size()) {
        GrowFat();
        skipUsed();  // past the new FAT sector and a DIFAT sector it may have taken
    }
    const quint32 sector = m_firstFreeFat++;
    m_fat[sector] = EndOfChain;
    return sector;
}

// A new FAT sector goes to the end of the file, at 128 x its number; its own
// entry marks it. Past the header's 109 slots its number goes into a DIFAT
// sector, which takes the next sector when a new one is needed.
void CfbFile::GrowFat()
{
    // The new sector's number is the old FAT length: with one FAT sector it is 128, so its own
    // entry is the first of the 128 new ones.
    const quint32 sector = quint32(m_fat.size());
    m_fat.resize(m_fat.size() + EntriesPerSector, FreeSect);
    m_fat[sector] = FatSect;
    // Bytes of 0xFF read as FreeSect in every entry until WriteTables writes the real values.
    WriteFilled(sector, 0xFF);
    m_fatSectors.push_back(sector);
    // DIFAT sectors are taken for the 110th, 237th, 364th FAT sector and so on, since each holds
    // 127 numbers.
    if (m_fatSectors.size() > size_t(HeaderFatSlots)
        && (m_fatSectors.size() - HeaderFatSlots - 1) % DifatEntriesPerSector == 0) {
        // This nested call finds a free entry among the ones just added, so it does not grow the
        // FAT again.
        const quint32 difat = AllocateSector();
        m_fat[difat] = DifSect;
        WriteFilled(difat, 0xFF);
        m_difatSectors.push_back(difat);
    }
}

quint32 CfbFile::AllocateMiniSector()
{
    while (m_firstFreeMiniFat < m_miniFat.size() && m_miniFat[m_firstFreeMiniFat] != FreeSect)
        ++m_firstFreeMiniFat;
    if (m_firstFreeMiniFat == m_miniFat.size())
        GrowMiniFat();
    const quint32 sector = m_firstFreeMiniFat++;
    m_miniFat[sector] = EndOfChain;
    return sector;
}

void CfbFile::GrowMiniFat()
{
    // Mini FAT sectors form one FAT chain: the previous last sector is linked to the new one,
    // which AllocateSector already ended with EndOfChain.
    const quint32 sector = AllocateSector();
    if (!m_miniFatSectors.empty())
        m_fat[m_miniFatSectors.back()] = sector;
    WriteFilled(sector, 0xFF);
    m_miniFatSectors.push_back(sector);
    m_miniFat.resize(m_miniFat.size() + EntriesPerSector, FreeSect);
}

std::vector<quint32> CfbFile::ChainOf(quint32 first) const
{
    // The walk stops at the first value not below the FAT length, which covers EndOfChain and the
    // other marks, so a first sector of EndOfChain gives an empty chain.
    std::vector<quint32> chain;
    // A chain never holds more sectors than the FAT has entries; the bound
    // keeps a broken table from looping.
    for (quint32 s = first; s < m_fat.size() && chain.size() < m_fat.size(); s = m_fat[s])
        chain.push_back(s);
    return chain;
}

quint32 CfbFile::WriteChain(quint32 first, const uchar *data, quint64 size)
{
    const quint32 sectorSize = m_header.SectorSize();
    const std::vector<quint32> chain = ChainOf(first);
    // New sectors are linked after the last existing one; chain sectors past the end of the data
    // stay in the chain untouched.
    quint32 last = chain.empty() ? EndOfChain : chain.back();
    uchar block[CfbBlockFile::BlockSize];
    size_t index = 0;
    for (quint64 offset = 0; offset < size; offset += sectorSize, ++index) {
        quint32 sector;
        if (index < chain.size()) {
            sector = chain[index];
        } else {
            sector = AllocateSector();
            // With no chain yet, the first new sector becomes the chain start that is returned.
            if (first == EndOfChain)
                first = sector;
            else
                m_fat[last] = sector;
            last = sector;
        }
        const quint64 piece = std::min<quint64>(sectorSize, size - offset);
        // A full piece is written straight from the caller's data; a final partial piece is copied
        // into the buffer and padded with zeros.
        if (piece == sectorSize) {
            WriteSector(sector, data + offset);
        } else {
            std::memcpy(block, data + offset, piece);
            std::memset(block + piece, 0, sectorSize - piece);
            WriteSector(sector, block);
        }
    }
    return first;
}

void CfbFile::WriteSector(quint32 sector, const uchar *bytes)
{
    // Block 0 holds the header, so sector n lives in block n + 1.
    m_file.WriteBlock(quint64(sector) + 1, bytes);
}

void CfbFile::WriteFilled(quint32 sector, uchar fill)
{
    uchar block[CfbBlockFile::BlockSize];
    std::memset(block, fill, sizeof block);
    WriteSector(sector, block);
}

void CfbFile::WriteHeader()
{
    // Only the first 109 FAT sectors fit in the header; WriteTables lists the rest in the DIFAT
    // sectors.
    m_header.m_fatSectors = quint32(m_fatSectors.size());
    for (int i = 0; i < HeaderFatSlots; ++i)
        m_header.m_fatSlots[i] = size_t(i) < m_fatSectors.size() ? m_fatSectors[i] : FreeSect;
    m_header.m_firstDifatSector = m_difatSectors.empty() ? EndOfChain : m_difatSectors.front();
    m_header.m_difatSectors = quint32(m_difatSectors.size());
    m_header.m_firstMiniFatSector = m_miniFatSectors.empty() ? EndOfChain : m_miniFatSectors.front();
    m_header.m_miniFatSectors = quint32(m_miniFatSectors.size());

    uchar block[CfbBlockFile::BlockSize];
    m_header.Serialize(block);
    m_file.WriteBlock(0, block);
}

void CfbFile::WriteTables()
{
    uchar block[CfbBlockFile::BlockSize];
    const auto writeTableSector = [&](const std::vector<quint32> &table, size_t first, quint32 sector) {
        for (int k = 0; k < EntriesPerSector; ++k)
            qToLittleEndian<quint32>(table[first + k], block + 4 * k);
        WriteSector(sector, block);
    };
    for (size_t i = 0; i < m_fatSectors.size(); ++i)
        writeTableSector(m_fat, i * EntriesPerSector, m_fatSectors[i]);
    for (size_t i = 0; i < m_miniFatSectors.size(); ++i)
        writeTableSector(m_miniFat, i * EntriesPerSector, m_miniFatSectors[i]);

    for (size_t d = 0; d < m_difatSectors.size(); ++d) {
        for (int k = 0; k < DifatEntriesPerSector; ++k) {
            // DIFAT sector d lists FAT sectors from index 109 + 127 d, so the first starts with
            // the 110th; unused slots are FreeSect, and the last 4 bytes point to the next DIFAT
            // sector or hold EndOfChain.
            const size_t slot = HeaderFatSlots + d * DifatEntriesPerSector + k;
            qToLittleEndian<quint32>(slot < m_fatSectors.size() ? m_fatSectors[slot] : FreeSect, block + 4 * k);
        }
        const quint32 next = d + 1 < m_difatSectors.size() ? m_difatSectors[d + 1] : EndOfChain;
        qToLittleEndian<quint32>(next, block + 4 * DifatEntriesPerSector);
        WriteSector(m_difatSectors[d], block);
    }
}

void CfbFile::WriteDirectory()
{
    const size_t perSector = m_header.SectorSize() / CfbDirEntry::Size;
    // Rounds up to whole sectors, zero-filled past the last entry; the chain from the header's
    // first directory sector grows as entries are added.
    const size_t sectors = (m_entries.size() + perSector - 1) / perSector;
    std::vector<uchar> bytes(sectors * m_header.SectorSize(), 0);
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_entries[i].Serialize(bytes.data() + i * CfbDirEntry::Size);
    WriteChain(m_header.m_firstDirectorySector, bytes.data(), bytes.size());
}

CfbResult CfbFile::WriteMetadata(CfbResult result)
{
    // The directory first: a directory that grows takes sectors, which the
    // tables and the header then record.
    WriteDirectory();
    WriteTables();
    WriteHeader();
    // The caller's result is passed on only when the flush succeeds.
    return m_file.Flush() ? result : CfbWriteFailed;
}

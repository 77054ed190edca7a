#pragma once
// Writer of MS-CFB version 3 compound files (512-byte sectors, 64-byte mini
// sectors for streams below 4096 bytes). The Excel export stores its workbook
// as the one stream "Workbook" of such a file.
//
// Use: `Create` with the target path, `AddStream`, one `WriteStream` per
// stream, then `Commit`. The file is built in a temporary file beside the
// target and replaces it only on a successful `Commit`; `Close` (and the
// destructor) without `Commit` leaves the target untouched.
//
// Entry paths use "\" between storages; a path beginning with "\" starts at
// the root, any other at the current storage (the root unless changed by a
// path operation, which restores it before it returns).

#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

#include "exchange/cfbblockfile.h"
#include "exchange/cfbdirentry.h"
#include "exchange/cfbdirtree.h"
#include "exchange/cfbheader.h"

enum CfbResult {
    CfbOk = 1,
    CfbStorageNotFound = -2,
    CfbStorageNotEmpty = -3,  // for removing storages, which this writer does not offer
    CfbStreamNotFound = -4,
    CfbNameTooLong = -5,
    CfbDuplicateName = -6,
    CfbWriteFailed = -7,     // the file is not open, or a block could not be written
    CfbStreamNotEmpty = -8,  // a stream is written once; rewriting is not supported
    CfbInvalidName = -9,     // an empty path or entry name
};

class CfbFile
{
public:
    CfbFile();
    ~CfbFile();
    CfbFile(const CfbFile &) = delete;
    CfbFile &operator=(const CfbFile &) = delete;

    // Closes what is open and starts an empty compound file for `path`
    // (header, one FAT sector, one directory sector: 1536 bytes). False when
    // the file cannot be created; the object stays closed.
    bool Create(const QString &path);
    // Adds an empty stream; storages named on the path are created.
    CfbResult AddStream(QStringView path);
    // Writes the whole content of a stream that has none yet.
    CfbResult WriteStream(QStringView path, const char *data, quint32 size);
    // Finishes the file and replaces the target with it; false when any write
    // or the rename failed. Closed afterwards.
    bool Commit();
    bool IsOpen() const;
    // Forgets everything and discards an uncommitted file; true (closed afterwards).
    bool Close();

private:
    CfbResult InsertEntry(QStringView path, CfbDirEntry::ObjectType type);
    CfbResult AddStorage(QStringView path);
    CfbResult EnterStorage(QStringView path);
    CfbDirTree *FindEntry(QStringView path);
    static void SplitPath(QStringView path, QStringView &storage, QStringView &name);
    CfbDirTree *ChildNamed(const CfbDirTree *storage, QStringView name) const;
    quint32 InsertPosition(const QString &name) const;
    void RenumberFrom(quint32 position);
    void AttachNode(CfbDirTree *storage, quint32 entryNumber);
    void RelinkChildren(CfbDirTree *storage);

    quint32 AllocateSector();
    quint32 AllocateMiniSector();
    void GrowFat();
    void GrowMiniFat();
    quint32 WriteChain(quint32 first, const uchar *data, quint64 size);
    std::vector<quint32> ChainOf(quint32 first) const;
    void WriteMiniStream(CfbDirEntry &entry, const char *data, quint32 size);
    void WriteSector(quint32 sector, const uchar *bytes);
    void WriteFilled(quint32 sector, uchar fill);

    void WriteHeader();
    void WriteTables();
    void WriteDirectory();
    // Header, tables and directory, then the result: `result`, or
    // CfbWriteFailed when a write of the file failed.
    CfbResult WriteMetadata(CfbResult result);
    void Forget();

    CfbBlockFile m_file;
    CfbHeader m_header;
    std::vector<quint32> m_fat;
    std::vector<quint32> m_miniFat;
    quint32 m_firstFreeFat = 0;  // nothing is ever freed: entries before it are in use
    quint32 m_firstFreeMiniFat = 0;
    std::vector<quint32> m_fatSectors;      // in FAT order: header slots first, then DIFAT
    std::vector<quint32> m_difatSectors;
    std::vector<quint32> m_miniFatSectors;  // in chain order
    std::vector<CfbDirEntry> m_entries;     // entry 0 is the root
    std::unique_ptr<CfbDirTree> m_root;
    CfbDirTree *m_current = nullptr;
    QByteArray m_miniStream;  // the root's content, kept whole
};

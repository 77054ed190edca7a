#pragma once
// Saving a file whole or not at all, for every file the programs write.
//
// SafeFile writes into a temporary file in the target's folder; `commit`
// renames it over the target only when every write, the flush of the buffer
// and the sync to the disk succeeded. On any failure the temporary file is
// removed and the old file stays as it was. QSaveFile alone is not enough:
// Qt 6.4's QSaveFile::commit() reports success when the only write error
// happens while it flushes its buffer (QTBUG-75077), which on a full disk
// leaves an empty file in place of a small one.
//
// Whole-file reads take a size cap: a file above it is refused before any of
// it is read.

#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

#include <optional>

namespace platform {

class SafeFile
{
public:
    explicit SafeFile(const QString &path);
    // Discards what was not committed.
    ~SafeFile();
    SafeFile(const SafeFile &) = delete;
    SafeFile &operator=(const SafeFile &) = delete;

    // Creates the temporary file; false when it cannot be created (missing
    // folder, no write permission).
    bool open();
    bool isOpen() const { return m_file.isOpen(); }
    // Writes at the current position. False when not all of it was written;
    // the save has then failed and `commit` will say so.
    bool write(QByteArrayView bytes);
    bool seek(qint64 offset);
    qint64 pos() const { return m_file.pos(); }
    // Writes out the buffer; false when it or anything before it failed.
    bool flush();
    // Flushes, syncs and renames the temporary file over the target. True only
    // when the target now holds all that was written; on false the target is
    // as it was. The file is closed either way.
    bool commit();
    // Discards the temporary file; the target stays as it was.
    void cancel();
    // Why the save failed (the first failure); empty while nothing failed.
    QString errorString() const { return m_error; }

private:
    bool fail(const QString &reason);

    QSaveFile m_file;
    QString m_error;
};

// Writes `bytes` as the whole content of `path` through a SafeFile. False when
// any of it failed, and then the old file is as it was and `errorText`
// (optional) says why.
bool saveFile(const QString &path, QByteArrayView bytes, QString *errorText = nullptr);

// The whole content of `path`, or nothing when the file cannot be opened or
// read or is larger than `maxSize` bytes (then none of it is read);
// `errorText` (optional) says why.
std::optional<QByteArray> readWholeFile(const QString &path, qint64 maxSize, QString *errorText = nullptr);

}  // namespace platform

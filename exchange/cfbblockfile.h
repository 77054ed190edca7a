#pragma once
// The target file of the compound-file writer seen as blocks of 512 bytes:
// block 0 is the header, block n + 1 is sector n.
//
// The blocks go into a temporary file in the target's folder; `Commit`
// renames it over the target only when every block was written, so a failed
// save leaves an existing file as it was. `Close` without `Commit` discards
// what was written.

#include "platform/safefile.h"

#include <QString>

#include <memory>

class CfbBlockFile
{
public:
    static constexpr int BlockSize = 512;

    CfbBlockFile();
    ~CfbBlockFile();

    // Opens a temporary file for `path`; false when it cannot be created
    // (missing folder, no write permission).
    bool Create(const QString &path);
    bool IsOpen() const;
    // Writes 512 bytes at block `index`. False, and the file is marked as
    // failed, when the write does not go through.
    bool WriteBlock(quint64 index, const uchar *block);
    // Writes out what is buffered; true when nothing failed since `Create`.
    bool Flush();
    // Replaces the target with the written file; false when a write or the
    // rename failed. The file is closed afterwards either way.
    bool Commit();
    // Discards an uncommitted file.
    void Close();

private:
    std::unique_ptr<platform::SafeFile> m_file;
};

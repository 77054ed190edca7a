/*
 * Wraps a `platform::SafeFile` as a block device whose `unique_ptr` is the only open state.
 * `Create` opens it, `WriteBlock` places 512-byte blocks at their offsets, and then either
 * `Commit` or `Close` ends it. Every call after that fails until `Create` is called again.
 */
#include "exchange/cfbblockfile.h"

CfbBlockFile::CfbBlockFile() = default;

CfbBlockFile::~CfbBlockFile()
{
    // Destroying the object without `Commit` discards the written file.
    Close();
}

bool CfbBlockFile::Create(const QString &path)
{
    // Calling `Create` again discards any earlier uncommitted file before opening the new one.
    Close();
    auto file = std::make_unique<platform::SafeFile>(path);
    if (!file->open())
        return false;
    // The pointer is stored only after a successful open, so `IsOpen` stays false after a failed
    // `Create`.
    m_file = std::move(file);
    return true;
}

bool CfbBlockFile::IsOpen() const
{
    return m_file != nullptr;
}

bool CfbBlockFile::WriteBlock(quint64 index, const uchar *block)
{
    if (!m_file)
        return false;
    const qint64 offset = qint64(index) * BlockSize;
    // Block n lies at n × 512. The seek is skipped when the position already matches, so blocks
    // written in order never seek.
    if (m_file->pos() != offset && !m_file->seek(offset))
        return false;
    return m_file->write(QByteArrayView(block, BlockSize));
}

bool CfbBlockFile::Flush()
{
    return m_file && m_file->flush();
}

bool CfbBlockFile::Commit()
{
    if (!m_file)
        return false;
    const bool ok = m_file->commit();
    // The file is released even when `Commit` fails, so a later `WriteBlock` returns false.
    m_file.reset();
    return ok;
}

void CfbBlockFile::Close()
{
    // An uncommitted file is discarded with its SafeFile.
    m_file.reset();
}

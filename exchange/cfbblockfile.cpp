#include "exchange/cfbblockfile.h"

CfbBlockFile::CfbBlockFile() = default;

CfbBlockFile::~CfbBlockFile()
{
    Close();
}

bool CfbBlockFile::Create(const QString &path)
{
    Close();
    auto file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly))
        return false;
    m_file = std::move(file);
    return true;
}

bool CfbBlockFile::IsOpen() const
{
    return m_file != nullptr;
}

bool CfbBlockFile::WriteBlock(quint64 index, const uchar *block)
{
    if (!m_file) {
        m_failed = true;
        return false;
    }
    const qint64 offset = qint64(index) * BlockSize;
    if (m_file->pos() != offset && !m_file->seek(offset)) {
        m_failed = true;
        return false;
    }
    if (m_file->write(reinterpret_cast<const char *>(block), BlockSize) != BlockSize) {
        m_failed = true;
        return false;
    }
    return true;
}

bool CfbBlockFile::Flush()
{
    if (!m_file)
        return false;
    if (!m_failed && !m_file->flush())
        m_failed = true;
    return !m_failed;
}

bool CfbBlockFile::Commit()
{
    if (!m_file)
        return false;
    bool ok = false;
    if (m_failed)
        m_file->cancelWriting();
    else
        ok = m_file->commit();
    m_file.reset();
    m_failed = false;
    return ok;
}

void CfbBlockFile::Close()
{
    if (m_file) {
        m_file->cancelWriting();
        m_file.reset();
    }
    m_failed = false;
}

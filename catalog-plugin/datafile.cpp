/*
 * Implements the checked reader. Open drops any earlier file, records the new file's size and
 * validates the header. After that, Seek moves a logical position that every Read checks against
 * the recorded size before it touches the file. The typed reads build little-endian integers on
 * top of Read. ReadString follows a reference into the string pool and then returns the position
 * to just behind the reference.
 */
#include "catalog-plugin/datafile.h"

#include "platform/textcodec.h"

CDataFile::CDataFile(const QByteArray &signature, std::int32_t version)
    : m_signature(signature), m_version(version)
{
}

CDataFile::~CDataFile() = default;

int CDataFile::Open(const QString &path)
{
    // Closing first means a reopen starts at position 0 and measures the size again.
    Close();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly))
        return 2;
    m_size = std::uint64_t(m_file.size());
    return CheckHeader();
}

int CDataFile::CheckHeader()
{
    QByteArray signature(m_signature.size(), '\0');
    // The signature must open the file, and its byte length is taken from the expected signature.
    if (!Seek(0) || !Read(signature.data(), std::uint64_t(signature.size())) || signature != m_signature)
        return 3;
    std::uint32_t version = 0;
    if (!ReadDWord(&version) || std::int32_t(version) != m_version)
        return 4;
    return 1;
}

void CDataFile::Close()
{
    m_file.close();
    m_size = 0;
    m_position = 0;
}

bool CDataFile::Seek(std::uint64_t position)
{
    if (!m_file.isOpen() || position > m_size)
        return false;
    m_position = position;
    return true;
}

bool CDataFile::Fits(std::uint64_t count, std::uint64_t size) const
{
    // Seek and Read keep m_position at or below m_size, so this subtraction cannot wrap. Dividing
    // instead of multiplying count by size avoids overflow: with 10 bytes left and a size of 4,
    // counts up to 2 fit.
    const std::uint64_t left = m_size - m_position;
    return size == 0 || count <= left / size;
}

bool CDataFile::Read(char *out, std::uint64_t count)
{
    if (!m_file.isOpen() || count > m_size - m_position)
        return false;
    // The file may have been shortened since it was opened: a short read fails too.
    if ((m_file.pos() != qint64(m_position) && !m_file.seek(qint64(m_position)))
        || m_file.read(out, qint64(count)) != qint64(count))
        return false;
    m_position += count;
    return true;
}

bool CDataFile::ReadByte(std::uint8_t *out)
{
    char c;
    if (!Read(&c, 1))
        return false;
    *out = std::uint8_t(c);
    return true;
}

bool CDataFile::ReadBool(bool *out)
{
    std::uint8_t b;
    if (!ReadByte(&b))
        return false;
    *out = b != 0;
    return true;
}

bool CDataFile::ReadWord(std::uint16_t *out)
{
    unsigned char b[2];
    if (!Read(reinterpret_cast<char *>(b), 2))
        return false;
    *out = std::uint16_t(b[0] | (b[1] << 8));
    return true;
}

bool CDataFile::ReadDWord(std::uint32_t *out)
{
    unsigned char b[4];
    if (!Read(reinterpret_cast<char *>(b), 4))
        return false;
    *out = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
    return true;
}

bool CDataFile::ReadString(QString *out)
{
    std::uint32_t reference = 0;
    if (!ReadDWord(&reference))
        return false;
    if (reference == 0) {
        out->clear();
        return true;
    }
    const std::uint64_t back = m_position;
    std::uint32_t count = 0;
    // Fits(count, 1) rejects a byte count larger than the rest of the file before a buffer of that
    // size is allocated.
    bool ok = Seek(reference) && ReadDWord(&count) && Fits(count, 1);
    if (ok) {
        QByteArray bytes(qsizetype(count), '\0');
        ok = Read(bytes.data(), count);
        if (ok)
            *out = AnsiToString(bytes);
    }
    // The position is restored whether the read succeeded or failed, so the next field is read
    // from behind the reference.
    m_position = back;
    return ok;
}

QString CDataFile::AnsiToString(const QByteArray &bytes)
{
    return platform::fromWindows1252(bytes);
}

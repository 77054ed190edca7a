#pragma once
// Reader base of the catalog's binary files: the open file, its expected
// signature and version, and typed little-endian reads at the current position.
//
// The file is outside input: every read checks that its bytes lie inside the
// file (as measured when it was opened) and answers false, reading nothing,
// when they do not; a string reference whose string does not fit reads false.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>

class CDataFile
{
public:
    CDataFile(const QByteArray &signature, std::int32_t version);
    virtual ~CDataFile();
    CDataFile(const CDataFile &) = delete;
    CDataFile &operator=(const CDataFile &) = delete;

    // 1 ok; 2 the file cannot be opened; 3 wrong signature; 4 wrong version.
    int Open(const QString &path);
    int CheckHeader();
    void Close();
    bool IsOpen() const { return m_file.isOpen(); }
    std::uint64_t Size() const { return m_size; }

    bool Seek(std::uint64_t position);
    std::uint64_t Position() const { return m_position; }
    // True when `count` records of `size` bytes follow the current position.
    bool Fits(std::uint64_t count, std::uint64_t size) const;

    bool ReadBool(bool *out);
    bool ReadByte(std::uint8_t *out);
    bool ReadWord(std::uint16_t *out);
    bool ReadDWord(std::uint32_t *out);
    bool Read(char *out, std::uint64_t count);
    // Reads a 4-byte string reference and the pooled string it names (int32
    // byte count, ANSI bytes); the position ends behind the reference. A
    // reference 0 is the empty string.
    bool ReadString(QString *out);

    static QString AnsiToString(const QByteArray &bytes);

private:
    QByteArray m_signature;
    std::int32_t m_version;
    QFile m_file;
    std::uint64_t m_size = 0;
    std::uint64_t m_position = 0;
};

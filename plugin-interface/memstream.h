#pragma once
// A growable in-memory byte stream with little-endian typed reads and writes.
//
// Every binary exchange of the system (position containers, project files,
// the clipboard, answers across the plug-in boundary) is built and parsed in
// one. Strings are stored as a u32 byte count followed by UTF-16LE code units
// without terminator (the current form) or, in old data, by Windows-1252
// bytes (the "ANSI" form).
//
// Reading outside data: a read that finds fewer bytes than it needs copies
// what there is, moves to the end and sets the failed flag; a string whose
// count exceeds the bytes that remain reads as empty and sets it too. Readers
// of whole records clear the flag, read, and fail when it is set, so damaged
// data never leads to reads outside the buffer or to allocations larger than
// the data itself.

#include "plugin-interface/bytebuffer.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <cstring>
#include <memory>

class QIODevice;

class CMemStream
{
public:
    CMemStream();
    CMemStream(const CMemStream &) = delete;
    CMemStream &operator=(const CMemStream &) = delete;
    ~CMemStream();

    // Reads return the number of bytes read; writes grow the stream as needed
    // (std::bad_alloc when that is impossible).
    std::uint32_t ReadByte(std::uint8_t &value) { return ReadValue(value); }
    void WriteByte(std::uint32_t value) { WriteValue(std::uint8_t(value)); }  // its low 8 bits
    std::uint32_t ReadDWord(std::uint32_t &value) { return ReadValue(value); }
    void WriteDWord(std::uint32_t value) { WriteValue(value); }
    std::uint32_t ReadDouble(double &value) { return ReadValue(value); }
    void WriteDouble(double value) { WriteValue(value); }

    // Mode 1 reads the ANSI form, every other mode the current form. The text
    // ends at the first NUL; the position still moves past the whole count.
    // False when the count could not be read or exceeds the bytes that remain.
    bool ReadString(QString &text, int mode);
    bool ReadStringW(QString &text);
    bool ReadStringA(QString &text);
    void WriteString(QStringView text);

    std::uint32_t Read(void *data, std::uint32_t count);
    void Write(const void *data, std::uint32_t count);
    // Moves on by `count` bytes; false (and the failed flag) when fewer remain.
    bool Skip(std::uint32_t count);

    std::uint32_t GetLength() const { return m_length; }
    std::uint32_t GetPosition() const { return m_position; }
    std::uint32_t Remaining() const { return m_length - m_position; }
    // Positions beyond the end are taken as the end.
    void Seek(std::uint32_t offset);
    // Lowers the length (never raises it); the position follows when it lay beyond.
    void Truncate(std::uint32_t length = 0);
    const std::uint8_t *GetData() const { return m_data.get(); }
    // Makes room for `capacity` bytes at once, for a writer that knows its size.
    void SetCapacity(std::uint32_t capacity);

    bool Failed() const { return m_failed; }
    void ClearFailed() { m_failed = false; }

    // Whole-content copies. CopyTo leaves the position at the end; the loaders at 0.
    // CopyTo and LoadFromFile answer false when their buffer cannot be allocated
    // (LoadFromFile also on a read error or a file above 4 GB), the stream untouched.
    bool CopyTo(CByteBuffer &buffer);
    bool LoadFrom(const CByteBuffer &buffer);
    bool SetContent(const void *data, std::uint32_t count);
    // Reads the device from its current position to its end.
    bool LoadFromFile(QIODevice &file);

    // CRC-32 of the bytes from `offset` to the end: reflected polynomial
    // 0xEDB88320, start value 0, no final inversion ("abc" gives 0xCA6598D0).
    // The position is left as it was.
    std::uint32_t Crc32(std::uint32_t offset) const;

private:
    // Whole-project images are millions of single words: the common case of
    // a value that fits (or is there) is inline; the rest goes through the
    // generic, bounds-checked block copy. The stored formats are little-endian,
    // as is every host this builds for.
    // The members are read once and written before the value is copied, so
    // the copy (a byte store that may alias them) forces no reload between
    // the check and the update.
    template <typename T>
    std::uint32_t ReadValue(T &value)
    {
        const std::uint32_t position = m_position;
        if (m_length - position < sizeof(T)) [[unlikely]]
            return Read(&value, sizeof(T));
        const std::uint8_t *from = m_data.get() + position;
        m_position = position + sizeof(T);
        std::memcpy(&value, from, sizeof(T));
        return sizeof(T);
    }
    template <typename T>
    void WriteValue(T value)
    {
        const std::uint32_t position = m_position;
        if (m_capacity - position < sizeof(T)) [[unlikely]] {
            // By value: a value whose address escaped would be stored on every call.
            std::uint64_t bits = 0;
            std::memcpy(&bits, &value, sizeof(T));
            WriteGrowing(bits, sizeof(T));
            return;
        }
        std::uint8_t *to = m_data.get() + position;
        m_position = position + sizeof(T);
        if (m_position > m_length)
            m_length = m_position;
        std::memcpy(to, &value, sizeof(T));
    }

    // The first `size` bytes of `bits` (little-endian), where the buffer must grow.
    void WriteGrowing(std::uint64_t bits, std::uint32_t size);
    // Grows the buffer to hold `end` bytes: exactly, or by at least doubling.
    void Reserve(std::uint64_t end, bool exact);

    std::unique_ptr<std::uint8_t[]> m_data;
    std::uint32_t m_capacity = 0;
    std::uint32_t m_length = 0;
    std::uint32_t m_position = 0;
    bool m_failed = false;
};

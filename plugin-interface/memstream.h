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

#include <algorithm>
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

    std::uint32_t GetLength() const { return End(); }
    std::uint32_t GetPosition() const { return m_position; }
    std::uint32_t Remaining() const { return End() - m_position; }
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
    // generic, bounds-checked code. The stored formats are little-endian, as
    // is every host this builds for.
    // Both paths end with the position the compiler can see, so a run of
    // reads or writes keeps it in a register instead of reloading it from
    // the member after every value.
    template <typename T>
    std::uint32_t ReadValue(T &value)
    {
        const std::uint32_t position = m_position;
        if (End() - position < sizeof(T)) [[unlikely]] {
            // Through a copy of its bytes (the caller's variable may be
            // unset), so that variable never has its address taken.
            unsigned char partial[sizeof(T)];
            std::memcpy(partial, &value, sizeof(T));
            const std::uint32_t n = Read(partial, sizeof(T));
            std::memcpy(&value, partial, sizeof(T));
            m_position = End();
            return n;
        }
        const std::uint8_t *from = m_data.get() + position;
        Prefetch<0>(from);
        m_position = position + sizeof(T);
        std::memcpy(&value, from, sizeof(T));
        return sizeof(T);
    }
    template <typename T>
    void WriteValue(T value)
    {
        const std::uint32_t position = m_position;
        if (m_capacity - position < sizeof(T)) [[unlikely]]
            Reserve(std::uint64_t(position) + sizeof(T), false);
        std::uint8_t *to = m_data.get() + position;
        Prefetch<1>(to);
        std::memcpy(to, &value, sizeof(T));
        m_position = position + sizeof(T);
    }

    // A run of single values outpaces the hardware's own fetching of the
    // lines ahead (writes most, each holding two store-buffer entries with
    // its position update); asking for them keeps large images near memcpy's
    // speed. A prefetch never faults, so the address may lie past the buffer.
    template <int ForWrite>
    static void Prefetch(const std::uint8_t *at)
    {
        __builtin_prefetch(reinterpret_cast<const void *>(reinterpret_cast<std::uintptr_t>(at) + kAhead), ForWrite);
    }
    static constexpr std::uintptr_t kAhead = 1024;

    // Grows the buffer to hold `end` bytes: exactly, or by at least doubling.
    void Reserve(std::uint64_t end, bool exact);

    // Writing at the end moves only the position: the length is the larger of
    // the two, settled into m_length whenever the position moves back.
    std::uint32_t End() const { return std::max(m_length, m_position); }

    std::unique_ptr<std::uint8_t[]> m_data;
    std::uint32_t m_capacity = 0;
    std::uint32_t m_length = 0;
    std::uint32_t m_position = 0;
    bool m_failed = false;
};

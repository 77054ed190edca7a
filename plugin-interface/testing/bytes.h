#pragma once
// Test-side encoder for hand-written stream bytes: little-endian words,
// doubles and both string forms, independent of the code under test.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>

class Bytes
{
public:
    Bytes &u32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            data.append(char((v >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes &f64(double v)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        for (int i = 0; i < 8; ++i)
            data.append(char((bits >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes &byte(std::uint8_t v)
    {
        data.append(char(v));
        return *this;
    }
    // Current form: byte count, then UTF-16LE.
    Bytes &w(const QString &text)
    {
        u32(std::uint32_t(text.size() * 2));
        for (QChar c : text)
            data.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        return *this;
    }
    // Old form: byte count, then the bytes as given (Windows-1252).
    Bytes &a(const QByteArray &ansi)
    {
        u32(std::uint32_t(ansi.size()));
        data.append(ansi);
        return *this;
    }
    Bytes &raw(const QByteArray &bytes)
    {
        data.append(bytes);
        return *this;
    }
    std::uint32_t size() const { return std::uint32_t(data.size()); }

    QByteArray data;
};

// A position container around the given private data and body.
inline QByteArray containerBytes(std::uint32_t version, std::uint32_t plugInTyp, std::uint32_t positionId,
                                 const QByteArray &privateData, const QByteArray &body)
{
    return Bytes()
        .u32(version)
        .u32(plugInTyp)
        .u32(1)
        .u32(positionId)
        .u32(std::uint32_t(privateData.size()))
        .u32(std::uint32_t(body.size()))
        .raw(privateData)
        .raw(body)
        .data;
}

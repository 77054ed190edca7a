#pragma once
// The bytes of a stream or a buffer for comparisons, and a stream loaded from bytes.

#include "plugin-interface/bytebuffer.h"
#include "plugin-interface/memstream.h"

#include <QByteArray>

#include <cstdint>

inline QByteArray contentOf(const CMemStream &s)
{
    return QByteArray(reinterpret_cast<const char *>(s.GetData()), s.GetLength());
}

inline void load(CMemStream &s, const QByteArray &bytes)
{
    s.SetContent(bytes.constData(), std::uint32_t(bytes.size()));
}

inline QByteArray bytesOf(const CByteBuffer &b)
{
    return QByteArray(reinterpret_cast<const char *>(b.GetData()), b.GetSize());
}

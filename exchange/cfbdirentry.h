#pragma once
// One 128-byte directory entry of a compound file (root, storage or stream).

#include <QString>
#include <QtGlobal>

#include "exchange/cfbheader.h"

class CfbDirEntry
{
public:
    enum ObjectType : quint8 { Storage = 1, Stream = 2, Root = 5 };
    static constexpr int Size = 128;
    static constexpr int MaxNameLength = 31;  // UTF-16 code units, without terminator

    // Sets the name and its stored length, (characters + 1) x 2; the caller
    // keeps names within MaxNameLength.
    void SetName(const QString &name);

    void Serialize(uchar *out) const;  // 128 bytes

    QString m_name;
    quint16 m_nameLength = 0;
    ObjectType m_type = Storage;
    quint8 m_colour = 1;  // black
    quint32 m_left = cfb::NoStream;
    quint32 m_right = cfb::NoStream;
    quint32 m_child = cfb::NoStream;
    quint32 m_startSector = cfb::EndOfChain;
    quint32 m_size = 0;
};

/*
 * Writes and reads private data made of one versioned string: the writer always replaces the
 * stream's content with the current version and string form, and the reader parses from position
 * 0, using the ANSI form only for version 1.
 */
#include "plugin-interface/stringdata.h"

bool WriteStringData(CMemStream &stream, QStringView text)
{
    stream.Truncate(0);
    stream.WriteDWord(kStringDataVersion);
    stream.WriteString(text);
    return true;
}

bool ReadStringData(CMemStream &stream, QString &text)
{
    text.clear();
    stream.Seek(0);
    stream.ClearFailed();
    std::uint32_t version = 0;
    stream.ReadDWord(version);
    if (stream.Failed() || version > kStringDataVersion)
        return false;
    return stream.ReadString(text, version == 1 ? 1 : 2);
}

/*
 * Writes a record as one header plus data or, when the data is too large or the subclass asks for
 * it, as a first record followed by CONTINUE records. `PieceEnds` is shared by `RecordSize` and
 * `Write`, so both agree on how many 4-byte headers are produced.
 */
#include "exchange/biffrecord.h"

#include <QtEndian>

#include <cstring>

std::vector<quint64> BiffRecord::PieceEnds(quint64 dataSize) const
{
    // Breaks supplied by the subclass are used as they are. Otherwise the data is cut every 8224
    // bytes. For example, 20000 bytes give ends 8224, 16448 and 20000: three pieces, so
    // `RecordSize` is 20012.
    std::vector<quint64> ends = Breaks();
    if (ends.empty())
        for (quint64 b = MaxDataSize; b < dataSize; b += MaxDataSize)
            ends.push_back(b);
    // The final end is always the data size, so there is at least one piece. Even an empty record
    // gets a header.
    ends.push_back(dataSize);
    return ends;
}

quint64 BiffRecord::RecordSize() const
{
    const quint64 size = DataSize();
    return size + 4 * PieceEnds(size).size();
}

quint64 BiffRecord::Write(uchar *out) const
{
    const quint64 size = DataSize();
    // The common case writes straight into `out`, with no staging buffer.
    if (size <= MaxDataSize && Breaks().empty()) {
        qToLittleEndian<quint16>(m_recordId, out);
        qToLittleEndian<quint16>(quint16(size), out + 2);
        WriteData(out + 4);
        return size + 4;
    }

    // Split records are first serialized whole, so `WriteData` can stay unaware of piece
    // boundaries.
    std::vector<uchar> data(size);
    WriteData(data.data());
    uchar *p = out;
    quint64 start = 0;
    quint16 id = m_recordId;
    for (quint64 end : PieceEnds(size)) {
        const quint64 piece = end - start;
        Q_ASSERT(piece <= MaxDataSize);
        qToLittleEndian<quint16>(id, p);
        qToLittleEndian<quint16>(quint16(piece), p + 2);
        std::memcpy(p + 4, data.data() + start, piece);
        p += 4 + piece;
        start = end;
        // Only the first piece keeps the record's own id; every later piece is a CONTINUE record.
        id = ContinueId;
    }
    return quint64(p - out);
}

/*
 * Each record keeps the offset of its header in the stream, so a sheet can be picked out by its
 * BOF position. The helpers filter the split records by id or collect one sheet's ids.
 */
#pragma once
// Splits a workbook stream into its records for the tests.

#include <QByteArray>
#include <QtEndian>

#include <vector>

struct StreamRecord
{
    qsizetype offset;
    quint16 id;
    QByteArray data;

    // Little-endian reads at a byte position within data, not counting the 4-byte header.
    quint16 u16(qsizetype at) const { return qFromLittleEndian<quint16>(data.constData() + at); }
    quint32 u32(qsizetype at) const { return qFromLittleEndian<quint32>(data.constData() + at); }
};

inline std::vector<StreamRecord> streamRecords(const QByteArray &stream)
{
    std::vector<StreamRecord> out;
    // Stops when fewer than 4 bytes remain; a size beyond the end gives shorter data.
    for (qsizetype p = 0; p + 4 <= stream.size();) {
        const quint16 size = qFromLittleEndian<quint16>(stream.constData() + p + 2);
        out.push_back({p, qFromLittleEndian<quint16>(stream.constData() + p), stream.mid(p + 4, size)});
        p += 4 + size;
    }
    return out;
}

inline std::vector<StreamRecord> recordsWithId(const std::vector<StreamRecord> &records, quint16 id)
{
    std::vector<StreamRecord> out;
    for (const StreamRecord &r : records)
        if (r.id == id)
            out.push_back(r);
    return out;
}

// The ids of the records of the sheet whose BOF lies at `bof`, BOF to EOF.
inline std::vector<quint16> sheetRecordIds(const std::vector<StreamRecord> &records, qsizetype bof)
{
    std::vector<quint16> ids;
    bool in = false;
    for (const StreamRecord &r : records) {
        // If no record starts at `bof` the result is empty. 0x000A is the EOF id, and without an
        // EOF the ids run to the end of the stream.
        if (r.offset == bof)
            in = true;
        if (in)
            ids.push_back(r.id);
        if (in && r.id == 0x000A)
            break;
    }
    return ids;
}

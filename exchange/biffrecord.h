#pragma once
// The base of every BIFF8 record the workbook writer produces: a 16-bit record
// id and data that the record class serializes. A record carries at most 8224
// data bytes; the rest follows in CONTINUE records, each with its own 4-byte
// header. `RecordSize` is exactly what `Write` produces, CONTINUE headers
// included, so callers size their buffers from it. Sizes are 64-bit so that
// no sum can wrap; the workbook refuses streams beyond 32 bits.

#include <QtGlobal>

#include <vector>

class BiffRecord
{
public:
    static constexpr quint16 ContinueId = 0x003C;
    static constexpr quint64 MaxDataSize = 8224;  // data bytes of one record

    virtual ~BiffRecord() = default;

    quint16 RecordId() const { return m_recordId; }
    // The data bytes `Write` serializes, before they are split into records.
    virtual quint64 DataSize() const = 0;
    // The bytes `Write` produces: the data and 4 bytes per record written.
    quint64 RecordSize() const;
    // Writes the record and its CONTINUE records at `out`, which has room for
    // RecordSize() bytes; returns the bytes written.
    quint64 Write(uchar *out) const;

protected:
    explicit BiffRecord(quint16 recordId) : m_recordId(recordId) {}
    BiffRecord(const BiffRecord &) = default;
    BiffRecord &operator=(const BiffRecord &) = default;

    // Stores the fields, little-endian, into the DataSize() bytes at `data`.
    virtual void WriteData(uchar *data) const = 0;
    // Ascending data offsets at which a CONTINUE record begins. Empty: the
    // data is cut every 8224 bytes.
    virtual std::vector<quint64> Breaks() const { return {}; }

private:
    std::vector<quint64> PieceEnds(quint64 dataSize) const;

    quint16 m_recordId;
};

#pragma once
// One cell record of a row block: LABELSST, NUMBER, RK or MULRK, or none.
// Only the record it holds is sized and written.

#include <variant>

#include "exchange/biffcellrecords.h"

class BiffCellEntry
{
public:
    static constexpr quint16 NoRecord = 0xFFFF;

    BiffCellEntry() = default;
    explicit BiffCellEntry(const BiffLabelSst &r) : m_record(r) {}
    explicit BiffCellEntry(const BiffNumber &r) : m_record(r) {}
    explicit BiffCellEntry(const BiffRk &r) : m_record(r) {}
    explicit BiffCellEntry(BiffMulRk r) : m_record(std::move(r)) {}

    // The id of the record held, NoRecord for none.
    quint16 RecordId() const;
    quint16 Row() const;
    quint64 RecordSize() const;
    quint64 Write(uchar *out) const;

private:
    const BiffRecord *Record() const;

    std::variant<std::monostate, BiffLabelSst, BiffNumber, BiffRk, BiffMulRk> m_record;
};

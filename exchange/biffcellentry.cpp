/*
 * Forwards size, id, row and writing to whichever cell record the entry holds, through the
 * BiffRecord base of each alternative. An empty entry answers NoRecord, row 0 and size 0, and
 * writes nothing.
 */
#include "exchange/biffcellentry.h"

// The pointer aims into the variant and stays valid only while the entry is alive and unchanged.
const BiffRecord *BiffCellEntry::Record() const
{
    return std::visit(
        [](const auto &r) -> const BiffRecord * {
            if constexpr (std::is_same_v<std::decay_t<decltype(r)>, std::monostate>)
                return nullptr;
            else
                return &r;
        },
        m_record);
}

quint16 BiffCellEntry::RecordId() const
{
    const BiffRecord *r = Record();
    return r ? r->RecordId() : NoRecord;
}

quint16 BiffCellEntry::Row() const
{
    // The row is read from each alternative's own m_row rather than through BiffRecord.
    return std::visit(
        [](const auto &r) -> quint16 {
            if constexpr (std::is_same_v<std::decay_t<decltype(r)>, std::monostate>)
                return 0;
            else
                return r.m_row;
        },
        m_record);
}

quint64 BiffCellEntry::RecordSize() const
{
    const BiffRecord *r = Record();
    return r ? r->RecordSize() : 0;
}

quint64 BiffCellEntry::Write(uchar *out) const
{
    const BiffRecord *r = Record();
    // Returns what the record reports as written, 0 for an empty entry.
    return r ? r->Write(out) : 0;
}

/*
 * Computes the SST layout in a single routine, `Lay`, which `DataSize`, `Breaks` and `WriteData`
 * each call. The three calls walk the same strings with the same arithmetic, so the size, the
 * CONTINUE offsets and the written bytes always agree. Throughout the walk, `p` never passes
 * `end`.
 */
#include "exchange/biffsst.h"

#include <QtEndian>

namespace {
// This is the smallest free space in which a string may start before the rest of it is carried
// into a CONTINUE record.
constexpr quint64 MinFreeForString = 12;
}

quint64 BiffSst::DataSize() const
{
    return Lay(nullptr, nullptr);
}

std::vector<quint64> BiffSst::Breaks() const
{
    std::vector<quint64> breaks;
    Lay(&breaks, nullptr);
    return breaks;
}

void BiffSst::WriteData(uchar *data) const
{
    Lay(nullptr, data);
}

quint64 BiffSst::Lay(std::vector<quint64> *breaks, uchar *data) const
{
    const auto addBreak = [breaks](quint64 at) {
        if (breaks)
            breaks->push_back(at);
    };
    if (data) {
        qToLittleEndian<quint32>(m_stringCells, data);
        qToLittleEndian<quint32>(quint32(m_strings.size()), data + 4);
    }
    // The first 8 bytes hold the two 32-bit counts.
    quint64 p = 8;                 // where the next string begins
    quint64 end = MaxDataSize;     // where the current record ends
    for (const BiffLongString &s : m_strings) {
        const quint64 size = s.Size();
        // When a string does not fit and fewer than 12 bytes remain, the record ends here, and the
        // string, header included, opens the next record.
        if (p + size > end && end - p < MinFreeForString) {
            addBreak(p);
            end = p + MaxDataSize;
        }
        if (p + size <= end) {
            if (data)
                s.Write(data + p);
            p += size;
            continue;
        }

        // Split: an even number of UTF-16 bytes stays before the break.
        const quint64 unit = s.IsUtf16() ? 2 : 1;
        // In UTF-16, `at` is chosen so that the bytes after the 3-byte header are even. For
        // example, with p = 8200, end = 8224 and 24 bytes free, `at` is 8223 and 20 bytes (10
        // characters) stay in the current record.
        quint64 at = end;
        if (unit == 2 && (end - p) % 2 == 0)
            at = end - 1;
        // Each continued piece starts with one option byte, which leaves 8223 bytes per record, or
        // 8222 for UTF-16 so that pieces stay even.
        const quint64 maxPiece = MaxDataSize - 1 - (unit == 2 ? 1 : 0);
        quint64 piece = at - p - BiffLongString::HeaderSize;
        qsizetype done = 0;
        if (data) {
            s.WriteHeader(data + p);
            s.WriteCharacters(data + p + BiffLongString::HeaderSize, 0, qsizetype(piece / unit));
        }
        done += qsizetype(piece / unit);
        quint64 left = s.CharacterBytes() - piece;
        for (;;) {
            addBreak(at);
            piece = std::min(left, maxPiece);
            if (data) {
                data[at] = s.Flags();
                s.WriteCharacters(data + at + 1, done, qsizetype(piece / unit));
            }
            done += qsizetype(piece / unit);
            left -= piece;
            if (left == 0)
                break;
            at += 1 + piece;
        }
        // For the example above, with 200 character bytes the rest of the string is 180 bytes, so
        // `p` = 8223 + 1 + 180 = 8404 and the next record ends at 8223 + 8224.
        p = at + 1 + piece;
        end = at + MaxDataSize;
    }
    // The returned length includes the option bytes of continued strings.
    return p;
}

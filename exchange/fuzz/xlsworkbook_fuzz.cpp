// Fills a workbook from arbitrary bytes (cell positions, numbers, texts of any
// length and kind) and checks the stream: records of at most 8224 data bytes
// that end exactly at the stream's end, and a shared string table whose
// strings, read back across its CONTINUE records, are the texts of the cells.

#include "exchange/xlsworkbook.h"

#include <QByteArray>
#include <QHash>
#include <QtEndian>

#include <bit>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Reads the fuzz bytes front to back. Once they run out every read gives 0, so a payload cut short
// still yields values and the loop in the entry point ends at AtEnd.
class Input
{
public:
    Input(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}
    bool AtEnd() const { return m_pos >= m_size; }
    uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    quint16 Word() { return quint16(Byte() | (Byte() << 8)); }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Aborting lets the fuzzer record the input as a crash, with the message on stderr.
[[noreturn]] void fail(const char *what)
{
    fprintf(stderr, "%s\n", what);
    abort();
}

// The strings of the SST across its CONTINUE records, each as 8-bit bytes or
// UTF-16 code units, with their kind.
std::vector<std::pair<bool, QString>> readSst(const QByteArray &stream)
{
    std::vector<QByteArray> pieces;
    // Walks the records by their 4-byte headers (id, then body size) and collects the SST body and
    // the CONTINUE bodies right after it. It stops at the first other record after the SST.
    for (qsizetype p = 0; p + 4 <= stream.size();) {
        const quint16 id = qFromLittleEndian<quint16>(stream.constData() + p);
        const quint16 size = qFromLittleEndian<quint16>(stream.constData() + p + 2);
        if (id == 0x00FC || (id == 0x003C && !pieces.empty()))
            pieces.push_back(stream.mid(p + 4, size));
        else if (!pieces.empty())
            break;
        p += 4 + size;
    }
    std::vector<std::pair<bool, QString>> strings;
    if (pieces.empty())
        fail("no SST");
    // The second 32-bit field of the SST is taken as the string count; the strings begin after the
    // 8-byte header.
    const quint32 count = qFromLittleEndian<quint32>(pieces[0].constData() + 4);
    size_t piece = 0;
    qsizetype pos = 8;
    for (quint32 s = 0; s < count; ++s) {
        // A string that starts exactly at a piece boundary begins at offset 0 of the next
        // CONTINUE, with no option byte before its header.
        if (pos == pieces[piece].size()) {
            if (++piece == pieces.size())
                fail("SST ends early");
            pos = 0;
        }
        const QByteArray *d = &pieces[piece];
        // The 16-bit character count and the option byte must lie in one piece.
        if (pos + 3 > d->size())
            fail("a string header is split");
        qsizetype left = qFromLittleEndian<quint16>(d->constData() + pos);
        bool wide = (*d)[pos + 2] & 1;
        const bool kind = wide;
        pos += 3;
        QString text;
        while (left > 0) {
            if (pos == d->size()) {
                if (++piece == pieces.size())
                    fail("a string runs past the SST");
                d = &pieces[piece];
                // A string whose characters run on into a new CONTINUE expects an option byte
                // there. The check requires it to keep the width the string started with.
                if (d->isEmpty() || ((*d)[0] & 1) != kind)
                    fail("a continued string lost its option byte");
                wide = (*d)[0] & 1;
                pos = 1;
            }
            const qsizetype unit = wide ? 2 : 1;
            // Takes as many whole characters as the piece still holds. For wide text with one byte
            // left, `take` is 0, which means a character was split across records.
            const qsizetype take = std::min(left, (d->size() - pos) / unit);
            if (take == 0)
                fail("a UTF-16 character is cut");
            for (qsizetype i = 0; i < take; ++i)
                text += QChar(wide ? qFromLittleEndian<quint16>(d->constData() + pos + 2 * i) : uchar((*d)[pos + i]));
            pos += take * unit;
            left -= take;
        }
        strings.emplace_back(kind, text);
    }
    return strings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    XlsWorkbook book;
    // One to three sheets.
    book.New(1 + in.Byte() % 3);
    std::vector<std::pair<bool, QString>> expected;
    QHash<QString, int> seenWide, seenNarrow;
    std::vector<std::tuple<int, quint32, quint32, bool, QString>> texts;

    while (!in.AtEnd()) {
        // Each pass uses sheet, row (below 2000), column and kind, then the payload of that kind.
        const int sheet = in.Byte() % book.SheetCount();
        const quint32 row = in.Word() % 2000;
        const quint32 column = in.Byte();
        const uint8_t kind = in.Byte() % 4;
        XlsCell *cell = book.GetSheet(sheet)->Cell(row, column);
        if (kind == 0) {
            quint64 bits = 0;
            for (int i = 0; i < 8; ++i)
                bits = (bits << 8) | in.Byte();
            cell->SetNumber(std::bit_cast<double>(bits));
        } else if (kind == 1) {
            cell->SetInt(int(quint32(in.Word()) | quint32(in.Word()) << 16));
        } else {
            // Lengths up to 70000 characters: beyond a record and beyond the count field.
            const int length = in.Word() + (in.Byte() & 1) * 4500;
            // Kind 3 uses a base character from 0x100 to 0x1FF, so the text never fits in Latin-1.
            const char16_t base = kind == 2 ? u'a' : char16_t(0x100 + in.Byte());
            QString text(length, QChar(base));
            // The middle character becomes any 16-bit value, including control characters and lone
            // surrogates.
            if (length > 3)
                text[length / 2] = QChar(char16_t(in.Word()));
            // toLatin1 turns characters outside Latin-1, such as the middle one, into '?', so the
            // expected narrow text is read back from the cell.
            if (kind == 2)
                cell->SetAnsiText(text.toLatin1());
            else
                cell->SetText(text);
        }
    }

    // The texts in the order the save meets them: sheet by sheet, row by row.
    for (int s = 0; s < book.SheetCount(); ++s) {
        XlsSheet *sheet = book.GetSheet(s);
        for (quint32 r = 0; r < sheet->TotalRows(); ++r)
            for (const XlsCell &cell : sheet->StoredCells(r)) {
                // The expected texts are gathered after every write, from the cells as the sheets
                // finally hold them.
                const bool wide = cell.Type() == XlsCellType::UnicodeString;
                if (!wide && cell.Type() != XlsCellType::AnsiString)
                    continue;
                QString text = wide ? cell.Text() : QString::fromLatin1(cell.AnsiText());
                // Narrow and wide texts are deduplicated separately, so the same text stored both
                // ways is expected twice.
                QHash<QString, int> &seen = wide ? seenWide : seenNarrow;
                if (seen.contains(text))
                    continue;
                seen.insert(text, 0);
                // A string holds at most 65535 characters. If the cut would split a surrogate
                // pair, one less is kept: a pair at 65534 and 65535 leaves 65534 characters.
                qsizetype keep = std::min<qsizetype>(text.size(), 65535);
                if (wide && keep < text.size() && text[keep - 1].isHighSurrogate() && text[keep].isLowSurrogate())
                    --keep;
                expected.emplace_back(wide, text.left(keep));
            }
    }

    QByteArray stream;
    if (!book.BuildStream(stream))
        fail("BuildStream refused a small workbook");
    qsizetype p = 0;
    // Each header's size must be at most 8224, and the walk must land exactly on the end. A short
    // tail or a size past the end fails the next check.
    while (p + 4 <= stream.size()) {
        if (qFromLittleEndian<quint16>(stream.constData() + p + 2) > 8224)
            fail("a record holds more than 8224 bytes");
        p += 4 + qFromLittleEndian<quint16>(stream.constData() + p + 2);
    }
    if (p != stream.size())
        fail("records do not end at the stream's end");
    // The strings are compared as (wide, text) pairs in save order.
    if (readSst(stream) != expected)
        fail("the SST does not hold the cells' texts");
    return 0;
}

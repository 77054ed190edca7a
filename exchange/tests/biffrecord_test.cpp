/*
 * Checks the BIFF record writers byte for byte. `written` runs Write into a guarded buffer, and
 * `pieces` cuts the output back into 4-byte headers and data so the tests can count records and
 * CONTINUE breaks. The SST checks put the string characters back together across those breaks and
 * compare them with what each string writes by itself. Further tests pin hand-made record layouts,
 * the 8224-byte cut, string truncation at a character boundary and the RK number encoding.
 */
#include "exchange/biffcelltable.h"
#include "exchange/biffglobalrecords.h"
#include "exchange/biffsst.h"
#include "exchange/biffworkbookglobals.h"
#include "exchange/biffworksheet.h"
#include "exchange/rknumber.h"

#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"

#include <QtEndian>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

using testing_support::hex;

namespace {

// Writes into a buffer of exactly RecordSize() bytes followed by a guard.
template<typename Record>
QByteArray written(const Record &record)
{
    const quint64 size = record.RecordSize();
    // The 16 extra bytes are filled with 0xCD, so any byte Write puts past RecordSize() changes
    // them and fails the guard check that follows.
    QByteArray buffer(qsizetype(size) + 16, '\xCD');
    const quint64 n = record.Write(reinterpret_cast<uchar *>(buffer.data()));
    EXPECT_EQ(n, size);
    EXPECT_EQ(buffer.right(16), QByteArray(16, '\xCD')) << "wrote past RecordSize()";
    return buffer.left(qsizetype(n));
}

// One record as split from the bytes: its 16-bit id and its data without the 4-byte header.
struct Piece
{
    quint16 id;
    QByteArray data;
};

// Reads the size at offset 2 of each header and jumps 4 + size bytes. A tail under 4 bytes is
// dropped, and a size larger than what remains yields shorter data. For example, "0A 00 00 00"
// gives one piece with id 0x000A and empty data.
std::vector<Piece> pieces(const QByteArray &bytes)
{
    std::vector<Piece> out;
    for (qsizetype p = 0; p + 4 <= bytes.size();) {
        const quint16 size = qFromLittleEndian<quint16>(bytes.constData() + p + 2);
        out.push_back({qFromLittleEndian<quint16>(bytes.constData() + p), bytes.mid(p + 4, size)});
        p += 4 + size;
    }
    return out;
}

std::vector<int> pieceSizes(const QByteArray &bytes)
{
    std::vector<int> sizes;
    for (const Piece &p : pieces(bytes))
        sizes.push_back(int(p.data.size()));
    return sizes;
}

// Sets the string-cell count to the number of strings, so sstOf({}) writes both counts as zero.
BiffSst sstOf(std::initializer_list<BiffLongString> strings)
{
    BiffSst sst;
    sst.m_strings = strings;
    sst.m_stringCells = quint32(sst.m_strings.size());
    return sst;
}

BiffLongString ascii(qsizetype n, char c = 'a')
{
    return BiffLongString(QByteArrayView(QByteArray(n, c)));
}

// The codes run from 0x100 to 0x3FF and repeat every 0x300 characters, so the string has to be
// stored as UTF-16 with two bytes per character.
BiffLongString utf16(qsizetype n)
{
    QString s(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        s[i] = QChar(char16_t(0x100 + i % 0x300));  // every character needs its high byte
    return BiffLongString(QStringView(s));
}

// The characters of the SST's strings, read back across the CONTINUE records
// (one option byte where a string goes on).
QByteArray sstCharacterBytes(const QByteArray &bytes)
{
    QByteArray chars;
    const std::vector<Piece> ps = pieces(bytes);
    size_t piece = 0;
    // Strings start at offset 8 of the SST data, after the two 32-bit counts; the string count
    // read next is the second of them.
    qsizetype pos = 8;
    const quint32 count = qFromLittleEndian<quint32>(ps[0].data.constData() + 4);
    for (quint32 s = 0; s < count; ++s) {
        // A string header may open the next CONTINUE when the previous string filled its record
        // exactly, as in the "full record, then a string" case.
        if (pos >= ps[piece].data.size()) {
            ++piece;
            pos = 0;
        }
        QByteArray d = ps[piece].data;
        // Each string header is a 16-bit character count and one option byte whose bit 0 marks two
        // bytes per character. Only these 3 bytes are skipped, so this reader handles only strings
        // with no further header fields.
        qsizetype left = qFromLittleEndian<quint16>(d.constData() + pos) * ((d[pos + 2] & 1) ? 2 : 1);
        pos += 3;
        while (left > 0) {
            if (pos >= d.size()) {
                d = ps[++piece].data;
                // A CONTINUE that carries on a string's characters starts with a fresh option
                // byte, which is skipped here. In "UTF-16 of 20000 bytes" the pieces hold 8212,
                // 8222 and 3566 character bytes after their headers and option bytes, 20000 in
                // all.
                pos = 1;
            }
            const qsizetype take = std::min(left, d.size() - pos);
            chars += d.mid(pos, take);
            pos += take;
            left -= take;
        }
    }
    return chars;
}

// The reference for sstCharacterBytes: each string's own character bytes written in one go, strung
// together in order.
QByteArray characterBytes(const std::vector<BiffLongString> &strings)
{
    QByteArray out;
    for (const BiffLongString &s : strings) {
        QByteArray b(qsizetype(s.CharacterBytes()), '\0');
        s.WriteCharacters(reinterpret_cast<uchar *>(b.data()), 0, s.CharacterCount());
        out += b;
    }
    return out;
}

}  // namespace

// Every record class, alone and inside the aggregates, writes exactly the
// bytes RecordSize() announces.
TEST(BiffRecord, RecordSizeEqualsTheBytesWritten)
{
    // Each entry builds one record. The extra cases push size limits: a 300-byte font name, an SST
    // with thousands of strings and two long ones, 3000 INDEX positions and a MULRK of 256 cells.
    std::vector<std::pair<const char *, std::function<std::unique_ptr<BiffRecord>()>>> records = {
        {"BOF", [] { return std::make_unique<BiffBof>(BiffBof::Worksheet); }},
        {"EOF", [] { return std::make_unique<BiffEof>(); }},
        {"WINDOW1", [] { return std::make_unique<BiffWindow1>(); }},
        {"FONT", [] { return std::make_unique<BiffFont>(); }},
        {"FONT 8-bit 300", [] {
             auto f = std::make_unique<BiffFont>();
             f->m_name.SetText(QByteArrayView(QByteArray(300, 'x')));
             return f;
         }},
        {"XF", [] { return std::make_unique<BiffXf>(); }},
        {"STYLE", [] { return std::make_unique<BiffStyle>(); }},
        {"STYLE named", [] {
             auto s = std::make_unique<BiffStyle>();
             s->m_xfIndex = 0x10;
             s->m_name.SetText(QStringView(u"Währung"));
             return s;
         }},
        {"BOUNDSHEET", [] { return std::make_unique<BiffBoundSheet>(); }},
        {"SST empty", [] { return std::make_unique<BiffSst>(); }},
        {"SST mixed", [] {
             auto s = std::make_unique<BiffSst>();
             for (int i = 0; i < 3000; ++i)
                 s->m_strings.push_back(i % 3 ? utf16(i % 97 + 1) : ascii(i % 53 + 1));
             s->m_strings.push_back(utf16(30000));
             s->m_strings.push_back(ascii(40000));
             return s;
         }},
        {"INDEX", [] { return std::make_unique<BiffIndex>(); }},
        {"INDEX 3000", [] {
             auto i = std::make_unique<BiffIndex>();
             i->m_dbCellPositions.assign(3000, 7);
             return i;
         }},
        {"DIMENSIONS", [] { return std::make_unique<BiffDimensions>(); }},
        {"ROW", [] { return std::make_unique<BiffRow>(); }},
        {"DBCELL", [] {
             auto d = std::make_unique<BiffDbCell>();
             d->m_rowOffsets.assign(32, 14);
             return d;
         }},
        {"WINDOW2", [] { return std::make_unique<BiffWindow2>(); }},
        {"LABELSST", [] { return std::make_unique<BiffLabelSst>(); }},
        {"NUMBER", [] { return std::make_unique<BiffNumber>(); }},
        {"RK", [] { return std::make_unique<BiffRk>(); }},
        {"MULRK", [] {
             auto m = std::make_unique<BiffMulRk>();
             m->m_cells.resize(256);
             m->m_lastColumn = 255;
             return m;
         }},
    };
    for (const auto &[name, make] : records) {
        SCOPED_TRACE(name);
        const auto record = make();
        const QByteArray bytes = written(*record);
        // The pieces add up: each record's own header plus its data.
        quint64 sum = 0;
        for (const Piece &p : pieces(bytes))
            sum += 4 + quint64(p.data.size());
        EXPECT_EQ(sum, record->RecordSize());
        // DataSize counts only data, so the difference is one 4-byte header per piece, CONTINUE
        // headers included. The big SST below has DataSize 20013 and RecordSize 20025 across three
        // pieces.
        EXPECT_EQ(record->RecordSize() - record->DataSize(), 4 * pieces(bytes).size());
    }

    // The aggregates and the cell entries of every kind.
    BiffRowBlock block;
    // Two rows, then one cell of each kind; the first is a default-constructed entry that holds no
    // record.
    block.m_rows.resize(2);
    block.m_cells.emplace_back();
    block.m_cells.emplace_back(BiffLabelSst());
    block.m_cells.emplace_back(BiffNumber());
    block.m_cells.emplace_back(BiffRk());
    BiffMulRk mulrk;
    mulrk.m_cells.resize(3);
    block.m_cells.emplace_back(mulrk);
    block.m_dbCell.m_rowOffsets = {0, 0};
    for (const BiffCellEntry &e : block.m_cells)
        written(e);
    EXPECT_EQ(block.m_cells[0].RecordSize(), 0u);
    EXPECT_EQ(block.m_cells[0].RecordId(), BiffCellEntry::NoRecord);
    // Block, table and sheet are built from one another, so the guard check at each level also
    // covers the nested sizes.
    written(block);
    BiffCellTable table;
    table.m_blocks = {block, block};
    written(table);
    BiffWorksheet sheet;
    sheet.m_cellTable = table;
    written(sheet);
    BiffWorkbookGlobals globals;
    globals.m_fonts.resize(4);
    globals.m_boundSheets.resize(2);
    // The 20000-character UTF-16 string makes the SST inside the globals continue over several
    // records.
    globals.m_sst.m_strings = {utf16(20000), ascii(5)};
    written(globals);
}

// Record layouts, written by hand from the record tables.
TEST(BiffRecord, Layouts)
{
    // The header reads id 0x0809 and 16 data bytes; each layout starts with its id and data size
    // in little-endian order.
    EXPECT_EQ(written(BiffBof(BiffBof::WorkbookGlobals)), hex("09 08 10 00  00 06 05 00 A0 19 CD 07 C9 C0 00 00 06 03 00 00"));
    EXPECT_EQ(written(BiffEof()), hex("0A 00 00 00"));
    // The default font name is written as count 5, option byte 01 and five UTF-16 characters,
    // which is why BiffShortString of "Arial" has Size 12 further down.
    EXPECT_EQ(written(BiffFont()),
              hex("31 00 1A 00  C8 00 00 00 FF 7F 90 01 00 00 00 00 00 00  05 01 41 00 72 00 69 00 61 00 6C 00"));
    EXPECT_EQ(written(BiffXf()), hex("E0 00 14 00  00 00 00 00 F5 FF 20 00 00 00  00 00 00 00  00 00 00 00  C0 20"));
    EXPECT_EQ(written(BiffStyle()), hex("93 02 04 00  00 80 00 FF"));
    BiffStyle named;
    named.m_xfIndex = 0x0010;
    named.m_name.SetText(QByteArrayView("Normal"));
    // Size 0x0B = 2 bytes of XF index + a 16-bit count of 6 + an option byte of 0 + the six 8-bit
    // characters.
    EXPECT_EQ(written(named), hex("93 02 0B 00  10 00  06 00 00 4E 6F 72 6D 61 6C"));
    EXPECT_EQ(written(BiffBoundSheet()), hex("85 00 0E 00  00 00 00 00 00 00  06 00 53 68 65 65 74 31"));

    BiffMulRk mulrk;
    mulrk.m_row = 2;
    mulrk.m_firstColumn = 1;
    // Each cell is 2 bytes of XF index and a 4-byte RK value; the three RK values are those
    // rkFromDouble gives for 1.5 and 2.25 and rkFromInteger gives for 7. Size 0x18 = 24 = row 2 +
    // first column 2 + 3 × 6 + last column 2.
    mulrk.m_cells = {{0, 0x4062C001}, {0, 0x406C2001}, {0, 0x1E}};
    mulrk.m_lastColumn = 3;
    EXPECT_EQ(written(mulrk),
              hex("BD 00 18 00  02 00 01 00  00 00 01 C0 62 40  00 00 01 20 6C 40  00 00 1E 00 00 00  03 00"));

    BiffNumber number;
    number.m_row = 1;
    number.m_column = 2;
    number.m_value = 1.5;
    // Row, column and XF index take 2 bytes each, then the 8-byte little-endian double, 14 bytes
    // in all.
    EXPECT_EQ(written(number), hex("03 02 0E 00  01 00 02 00 00 00  00 00 00 00 00 00 F8 3F"));
    BiffLabelSst label;
    label.m_row = 0x0102;
    label.m_stringIndex = 0x01020304;
    // Both fields come out little-endian: row 0x0102 as 02 01 and index 0x01020304 as 04 03 02 01.
    EXPECT_EQ(written(label), hex("FD 00 0A 00  02 01 00 00 00 00  04 03 02 01"));
    BiffDbCell dbcell;
    dbcell.m_firstRowOffset = 54;
    dbcell.m_rowOffsets = {20, 14};
    // The first-row offset takes 4 bytes (54 = 0x36), and each row offset takes 2.
    EXPECT_EQ(written(dbcell), hex("D7 00 08 00  36 00 00 00 14 00 0E 00"));
}

// Data beyond 8224 bytes is cut every 8224 bytes into CONTINUE records;
// exactly 8224 bytes stay one record.
TEST(BiffRecord, LongDataContinues)
{
    BiffIndex index;
    // Going by these sizes, INDEX data is 16 bytes plus 4 per position: 2052 positions give
    // exactly 8224, and 3000 give 12016 = 8224 + 3792.
    index.m_dbCellPositions.assign((8224 - 16) / 4, 0);
    EXPECT_EQ(pieceSizes(written(index)), std::vector<int>{8224});
    index.m_dbCellPositions.assign(3000, 0);
    const QByteArray bytes = written(index);
    EXPECT_EQ(pieceSizes(bytes), (std::vector<int>{8224, 3792}));
    // Unlike the SST's, these CONTINUE pieces carry no extra byte: 8224 + 3792 is all 12016 data
    // bytes.
    EXPECT_EQ(pieces(bytes)[1].id, BiffRecord::ContinueId);
}

// One SST break case: its strings, the expected data size of each piece, and the start of the
// first CONTINUE.
struct SstCase
{
    const char *name;
    std::vector<BiffLongString> strings;
    std::vector<int> pieces;
    QByteArray continueStart;  // the first bytes of the first CONTINUE record
};

TEST(BiffSst, BreakTable)
{
    // The SST data opens with 8 bytes of counts and each string with 3 header bytes, so
    // ascii(8213) fills 8 + 3 + 8213 = 8224. In the even-gap case, 8 + 3 + 101 = 112 leaves 8112;
    // the next header takes 3, and the 8109 left is odd, so only 8108 character bytes fit and the
    // record is 8223 long. With 100 the 8110 left is even and the record fills up. The 8-bit case
    // splits 8213 + 8223 + 3564 characters, each CONTINUE adding one option byte.
    const std::vector<SstCase> cases = {
        {"no strings", {}, {8}, {}},
        {"ends exactly at 8224", {ascii(8213)}, {8224}, {}},
        // 0 bytes left: the next string begins the CONTINUE with its count.
        {"full record, then a string", {ascii(8213), ascii(1, 'x')}, {8224, 4}, hex("01 00 00 78")},
        // 11 bytes left, fewer than 12: the record ends before the string.
        {"12-byte rule", {ascii(8202), ascii(20, 'y')}, {8213, 23}, hex("14 00 00 79")},
        // 8112 bytes left, an even number: the record ends one byte early.
        {"UTF-16 with an even gap", {ascii(101), utf16(5000)}, {8223, 1 + 10000 - 8108}, hex("01")},
        {"UTF-16 with an odd gap", {ascii(100), utf16(5000)}, {8224, 1 + 10000 - 8110}, hex("01")},
        {"UTF-16 of 20000 bytes", {utf16(10000)}, {8223, 8223, 3567}, hex("01")},
        {"8-bit of 20000 characters", {ascii(20000)}, {8224, 8224, 3565}, hex("00")},
    };
    for (const SstCase &c : cases) {
        SCOPED_TRACE(c.name);
        BiffSst sst;
        sst.m_strings = c.strings;
        // Seven differs from every string count in the cases, so the test can tell the two counts
        // apart.
        sst.m_stringCells = 7;
        const QByteArray bytes = written(sst);
        EXPECT_EQ(pieceSizes(bytes), c.pieces);
        const auto ps = pieces(bytes);
        // 0x00FC is the SST record's id, the first bytes of the empty SST written at the end.
        EXPECT_EQ(ps[0].id, 0x00FC);
        EXPECT_EQ(qFromLittleEndian<quint32>(ps[0].data.constData()), 7u);
        EXPECT_EQ(qFromLittleEndian<quint32>(ps[0].data.constData() + 4), quint32(c.strings.size()));
        if (ps.size() > 1) {
            EXPECT_EQ(ps[1].id, BiffRecord::ContinueId);
            EXPECT_EQ(ps[1].data.left(c.continueStart.size()), c.continueStart);
        }
        // The characters must come back in order, whatever breaks and option bytes the writer put
        // between them.
        EXPECT_TRUE(sstCharacterBytes(bytes) == characterBytes(c.strings)) << "the characters differ";
    }

    BiffSst big;
    big.m_strings = {utf16(10000)};
    // 8 + 3 + 20000 = 20011, plus an option byte at the start of each of the two CONTINUE records
    // gives 20013; the three headers add 12.
    EXPECT_EQ(big.DataSize(), 20013u);
    EXPECT_EQ(big.RecordSize(), 20025u);
    EXPECT_EQ(written(sstOf({})), hex("FC 00 08 00  00 00 00 00 00 00 00 00"));
}

// A text longer than its count field can hold is cut, never half a surrogate pair.
TEST(BiffStrings, OverLongTextsAreCutAtACharacter)
{
    // The 70000 bytes are cut to the largest 16-bit count, 65535, and stay 8-bit.
    BiffLongString s8(QByteArrayView(QByteArray(70000, 'a')));
    EXPECT_EQ(s8.CharacterCount(), 65535);
    EXPECT_FALSE(s8.IsUtf16());

    // 65534 'b's are followed by a surrogate pair at 65534 and 65535. Keeping the pair would need
    // 65536 units, so the cut falls before it at 65534 rather than inside it.
    QString text(65534, u'b');
    text += QString::fromUtf16(u"\U0001F600");  // the pair sits at 65534 and 65535
    text += u"c";
    const BiffLongString cut{QStringView(text)};
    EXPECT_EQ(cut.CharacterCount(), 65534);
    // Ending the text right after the pair gives the same count, so the pair alone decides the
    // cut, not the 'c' after it.
    const BiffLongString kept{QStringView(text.left(65536))};
    EXPECT_EQ(kept.CharacterCount(), 65534);

    // Short strings count in one byte: 300 bytes are cut to 255, and Size 257 = count byte +
    // option byte + 255 characters.
    BiffShortString name(QByteArrayView(QByteArray(300, 'n')));
    EXPECT_EQ(name.CharacterCount(), 255);
    EXPECT_EQ(name.Size(), 257u);
    QString shortText(254, u'x');
    shortText += QString::fromUtf16(u"\U0001F600");
    EXPECT_EQ(BiffShortString(QStringView(shortText)).CharacterCount(), 254);
    // "Arial" from a QStringView is stored as UTF-16: 1 count byte + 1 option byte + 10 character
    // bytes = 12.
    EXPECT_EQ(BiffShortString(QStringView(u"Arial")).Size(), 12u);
}

TEST(RkNumber, Examples)
{
    EXPECT_EQ(rkFromDouble(1.5), 0x4062C001u);
    EXPECT_EQ(rkFromDouble(2.25), 0x406C2001u);
    EXPECT_EQ(rkFromDouble(3.0), 0x40080000u);
    // The integer form shifts the value left 2 and sets bit 1: 7 × 4 + 2 = 30 = 0x1E, and -3 × 4 +
    // 2 = -10 = 0xFFFFFFF6 in two's complement.
    EXPECT_EQ(rkFromInteger(7), 0x1Eu);
    EXPECT_EQ(rkFromInteger(-3), 0xFFFFFFF6u);
    // 30 bits hold -2^29 up to 2^29 - 1, and (2^29 - 1) × 4 + 2 = 0x7FFFFFFE; one step beyond
    // either end gives no RK.
    EXPECT_EQ(rkFromInteger(-(1 << 29)), 0x80000002u);
    EXPECT_EQ(rkFromInteger((1 << 29) - 1), 0x7FFFFFFEu);
    EXPECT_EQ(rkFromInteger(1 << 29), std::nullopt);
    EXPECT_EQ(rkFromInteger(-(1 << 29) - 1), std::nullopt);

    // Each value must decode back to exactly the same double.
    for (double x : {0.07, 12.5, 1234.56, -2.5, 0.0, 100.0, 1000000.0, -0.5, 0.01}) {
        const auto rk = rkFromDouble(x);
        ASSERT_TRUE(rk.has_value()) << x;
        EXPECT_EQ(rkToDouble(*rk), x) << x;
    }
    // 0.001 has three decimals; 5678.91 and 99999.99 lose bits in the RK form.
    // Beyond 1e14 and for values that are no numbers the test does not run.
    for (double x : {0.001, 5678.91, 99999.99, 0.1 + 0.2, 1e14, 1e300, -1e300, 2e9 + 0.5,
                     std::numeric_limits<double>::infinity(), std::nan("")})
        EXPECT_EQ(rkFromDouble(x), std::nullopt) << x;
    EXPECT_EQ(rkToDouble(0xFFFFFFF6u), -3.0);
}

/*
 * Tests the in-memory workbook model and the BIFF8 Workbook stream it builds: grid growth and
 * limits, cell value kinds and sheet naming first, then streams of small workbooks. Some tests
 * compare whole streams byte by byte against tables built from fixed record bytes, so any change
 * in record order, size or content fails them. Others split the stream with streamRecords into
 * records carrying id, offset and data, and check shared strings, the choice of number records,
 * row blocks, INDEX and DBCELL offsets and BOUNDSHEET positions. The helpers below pick out record
 * ids and the cell records of the first sheet.
 */
#include "exchange/xlsworkbook.h"

#include "biffstreamreader.h"
#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testing_support::hex;

namespace {

// BIFF record identifiers, compared with StreamRecord::id; the end record is named EOF_ because
// EOF is already a macro of the C standard library.
constexpr quint16 BOF = 0x0809, EOF_ = 0x000A, INDEX = 0x020B, DIMENSIONS = 0x0200, ROW = 0x0208,
                  DBCELL = 0x00D7, WINDOW2 = 0x023E, LABELSST = 0x00FD, NUMBER = 0x0203, RK = 0x027E,
                  MULRK = 0x00BD, SST = 0x00FC, BOUNDSHEET = 0x0085;

// Uses EXPECT rather than ASSERT because gtest's fatal assertions only work in functions returning
// void; on failure the test is marked failed and whatever BuildStream left in the array is
// returned.
QByteArray streamOf(const XlsWorkbook &book)
{
    QByteArray stream;
    EXPECT_TRUE(book.BuildStream(stream));
    return stream;
}

// The bytes of one record written `times` times in a row, for the runs of identical records in the
// globals.
QByteArray repeated(const char *hexText, int times)
{
    return hex(hexText).repeated(times);
}

// The records every new workbook starts with, from BOF to the STYLEs.
QByteArray globalsHead()
{
    return hex("09 08 10 00  00 06 05 00 A0 19 CD 07 C9 C0 00 00 06 03 00 00")
           + hex("3D 00 12 00  78 00 78 00 1F 3B 54 24 38 00 00 00 00 00 01 00 58 02")
           + repeated("31 00 1A 00  C8 00 00 00 FF 7F 90 01 00 00 00 00 00 00  05 01 41 00 72 00 69 00 61 00 6C 00", 4)
           + repeated("E0 00 14 00  00 00 00 00 F5 FF 20 00 00 00 00 00 00 00 00 00 00 00 C0 20", 21)
           + repeated("93 02 04 00  00 80 00 FF", 6);
}

// Fixed records of one sheet that the byte-exact tests splice around the cell records.
const QByteArray SheetBof = hex("09 08 10 00  00 06 10 00 A0 19 CD 07 C9 C0 00 00 06 03 00 00");
const QByteArray Window2 = hex("3E 02 12 00  B6 06 00 00 00 00 40 00 00 00 00 00 00 00 00 00 00 00");
const QByteArray Eof = hex("0A 00 00 00");

// The ids of records[from] onward; empty when `from` is at or past the end.
std::vector<quint16> ids(const std::vector<StreamRecord> &records, size_t from)
{
    std::vector<quint16> out;
    for (size_t i = from; i < records.size(); ++i)
        out.push_back(records[i].id);
    return out;
}

// The records of the first sheet after INDEX and DIMENSIONS.
std::vector<StreamRecord> firstSheetCells(const QByteArray &stream)
{
    // Counts BOF records: the first opens the globals, the second opens the first sheet.
    // Collecting starts after the first sheet's DIMENSIONS and stops at its WINDOW2, so INDEX,
    // DIMENSIONS and everything of later sheets are left out. Because of the && short-circuit,
    // bofs grows only on BOF records.
    const auto records = streamRecords(stream);
    std::vector<StreamRecord> out;
    int bofs = 0;
    bool in = false;
    for (const StreamRecord &r : records) {
        if (r.id == BOF && ++bofs == 2)
            continue;
        if (bofs == 2 && r.id == DIMENSIONS) {
            in = true;
            continue;
        }
        if (in && r.id == WINDOW2)
            break;
        if (in)
            out.push_back(r);
    }
    return out;
}

std::vector<quint16> idsOf(const std::vector<StreamRecord> &records)
{
    return ids(records, 0);
}

}  // namespace

// A new sheet has no grid; each Cell call widens rows and columns to include the cell, so Cell(5,
// 3) gives 6 rows and 4 columns. The last two calls are past the limits and return null without
// changing the extents the calls at 65535 and 255 set.
TEST(XlsSheet, GridGrowsOnDemandWithinTheLimits)
{
    XlsWorkbook book;
    book.New(1);
    XlsSheet *sheet = book.GetSheet(0);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->Name(), QByteArray("Sheet1"));
    EXPECT_EQ(sheet->TotalRows(), 0u);
    EXPECT_EQ(sheet->TotalColumns(), 0u);
    EXPECT_EQ(book.GetSheet(1), nullptr);
    EXPECT_EQ(book.GetSheet(-1), nullptr);

    ASSERT_NE(sheet->Cell(5, 3), nullptr);
    EXPECT_EQ(sheet->TotalRows(), 6u);
    EXPECT_EQ(sheet->TotalColumns(), 4u);
    EXPECT_EQ(sheet->Cell(5, 3)->Type(), XlsCellType::Undefined);

    EXPECT_NE(sheet->Cell(65535, 0), nullptr);
    EXPECT_NE(sheet->Cell(0, 255), nullptr);
    EXPECT_EQ(sheet->Cell(65536, 0), nullptr);
    EXPECT_EQ(sheet->Cell(0, 256), nullptr);
    EXPECT_EQ(sheet->TotalRows(), 65536u);
    EXPECT_EQ(sheet->TotalColumns(), 256u);
}

// Setting an empty text after a number clears the cell to Undefined rather than storing empty
// text. GetInt truncates toward zero, so -2.7 gives -2; 3e10 is above the largest int, 2147483647,
// so GetInt fails and leaves i at 99. Text() reads only the UTF-16 alternative, so an AnsiString
// cell gives an empty string.
TEST(XlsCell, Values)
{
    XlsCell cell;
    EXPECT_EQ(cell.Type(), XlsCellType::Undefined);
    cell.SetNumber(12.5);
    cell.SetText(u"");
    EXPECT_EQ(cell.Type(), XlsCellType::Undefined);

    cell.SetText(u"Größe €");
    EXPECT_EQ(cell.Type(), XlsCellType::UnicodeString);
    EXPECT_EQ(cell.Text(), QString("Größe €"));
    double number = 0;
    EXPECT_FALSE(cell.GetNumber(number));
    cell.SetNumber(-2.7);
    EXPECT_EQ(cell.Type(), XlsCellType::Double);
    EXPECT_TRUE(cell.GetNumber(number));
    EXPECT_EQ(number, -2.7);
    int i = 99;
    EXPECT_TRUE(cell.GetInt(i));
    EXPECT_EQ(i, -2);
    cell.SetNumber(3e10);
    i = 99;
    EXPECT_FALSE(cell.GetInt(i));  // no int holds it
    EXPECT_EQ(i, 99);
    cell.SetInt(-7);
    EXPECT_EQ(cell.Type(), XlsCellType::Integer);
    EXPECT_TRUE(cell.GetNumber(number));
    EXPECT_EQ(number, -7.0);
    cell.SetAnsiText("Gr\xFC\xDF" "e");
    EXPECT_EQ(cell.Type(), XlsCellType::AnsiString);
    EXPECT_EQ(cell.AnsiText(), QByteArray("Gr\xFC\xDF" "e"));
    EXPECT_TRUE(cell.Text().isEmpty());
}

// New(3) names the sheets Sheet1 to Sheet3. In `other`, the sheets end up First, Sheet1, Sheet3,
// Sheet4 and the 255-character name; index 99 is past the end, so that sheet is appended at index
// 4. Empty names and names of 256 characters are rejected.
TEST(XlsWorkbook, SheetsAndTheirNames)
{
    XlsWorkbook book;
    book.New(3);
    ASSERT_EQ(book.SheetCount(), 3);
    EXPECT_EQ(book.GetSheet(2)->Name(), QByteArray("Sheet3"));

    XlsWorkbook other;
    other.New(1);
    ASSERT_NE(other.AddSheet("Sheet3", -1), nullptr);
    EXPECT_EQ(other.AddSheet("Sheet3", -1), nullptr);
    // Sheet3 is taken, so the generated name is Sheet4.
    EXPECT_EQ(other.AddSheet(-1)->Name(), QByteArray("Sheet4"));
    XlsSheet *first = other.AddSheet("First", 0);
    EXPECT_EQ(first, other.GetSheet(0));
    EXPECT_EQ(other.GetSheet(1)->Name(), QByteArray("Sheet1"));
    EXPECT_EQ(other.AddSheet("", -1), nullptr);
    EXPECT_EQ(other.AddSheet(QByteArray(256, 'n'), -1), nullptr);
    EXPECT_NE(other.AddSheet(QByteArray(255, 'n'), 99), nullptr);  // past the end: appended
    EXPECT_EQ(other.GetSheet(4)->Name(), QByteArray(255, 'n'));
}

// The stream of a new one-sheet workbook without values, from the record tables.
TEST(XlsWorkbook, EmptyWorkbookStreamIs836Bytes)
{
    // globalsHead holds 33 records, so BOUNDSHEET, SST and EOF are records 33 to 35 and the
    // sheet's BOF is record 36.
    const QByteArray expected =
        globalsHead()
        + hex("85 00 0E 00  EC 02 00 00 00 00 06 00 53 68 65 65 74 31")  // BOF of Sheet1 at 748
        + hex("FC 00 08 00  00 00 00 00 00 00 00 00") + Eof
        + SheetBof + hex("0B 02 14 00  00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00")
        + hex("00 02 0E 00  00 00 00 00 00 00 00 00 00 00 00 00 00 00") + Window2 + Eof;
    // Checks the table itself before comparing it with the built stream.
    ASSERT_EQ(expected.size(), 836);
    XlsWorkbook book;
    book.New(1);
    EXPECT_EQ(streamOf(book), expected);
    EXPECT_EQ(streamRecords(expected)[36].offset, 748);  // the sheet's BOF
}

TEST(XlsWorkbook, OneTextCell)
{
    XlsWorkbook book;
    book.New(1);
    book.GetSheet(0)->Cell(0, 0)->SetText(u"A");
    // Globals of 753 bytes; the DBCELL lies at 753 + 20 + 24 + 18 + 20 + 14 = 849.
    const QByteArray expected =
        globalsHead() + hex("85 00 0E 00  F1 02 00 00 00 00 06 00 53 68 65 65 74 31")
        + hex("FC 00 0D 00  01 00 00 00 01 00 00 00  01 00 01 41 00") + Eof
        + SheetBof + hex("0B 02 14 00  00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 51 03 00 00")
        + hex("00 02 0E 00  00 00 00 00 01 00 00 00 00 00 01 00 00 00")
        + hex("08 02 10 00  00 00 00 00 01 00 FF 00 00 00 00 00 00 00 00 00")
        + hex("FD 00 0A 00  00 00 00 00 00 00 00 00 00 00")
        + hex("D7 00 06 00  22 00 00 00 00 00") + Window2 + Eof;
    // Byte-exact, including the BOUNDSHEET offset and the INDEX and DBCELL positions given in the
    // comment above.
    EXPECT_EQ(streamOf(book), expected);
}

// The two UTF-16 "A" cells share SST index 0 and "Ä" gets index 1. The 8-bit "A" has the same
// characters but gets index 2, because 8-bit and UTF-16 texts are separate entries. The LABELSST
// field at data offset 6 is the SST index, after the row, column and format fields.
TEST(XlsWorkbook, SharedStringsAndRowOffsets)
{
    XlsWorkbook book;
    book.New(1);
    XlsSheet *sheet = book.GetSheet(0);
    sheet->Cell(0, 0)->SetText(u"A");
    sheet->Cell(1, 0)->SetText(u"A");
    sheet->Cell(1, 1)->SetText(u"Ä");
    sheet->Cell(2, 0)->SetAnsiText("A");  // 8-bit text: its own entry
    const QByteArray stream = streamOf(book);
    const auto records = streamRecords(stream);

    const StreamRecord sst = recordsWithId(records, SST).at(0);
    EXPECT_EQ(sst.data, hex("04 00 00 00 03 00 00 00  01 00 01 41 00  01 00 01 C4 00  01 00 00 41"));
    const auto labels = recordsWithId(records, LABELSST);
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0].u32(6), 0u);
    EXPECT_EQ(labels[1].u32(6), 0u);
    EXPECT_EQ(labels[2].u32(6), 1u);
    EXPECT_EQ(labels[3].u32(6), 2u);

    const StreamRecord dbcell = recordsWithId(records, DBCELL).at(0);
    // Three ROWs (60 bytes) and four LABELSSTs (56 bytes); the offsets: to the
    // first row's cell from the second ROW, then one and two cells of 14 bytes.
    EXPECT_EQ(dbcell.data, hex("74 00 00 00  28 00 0E 00 1C 00"));
}

// One row of numbers for row 0, starting at column 0, with the record ids expected between the
// first sheet's DIMENSIONS and WINDOW2.
struct CellRecordCase
{
    const char *name;
    std::vector<double> row;
    std::vector<quint16> ids;
};

TEST(XlsWorkbook, NumbersBecomeRkMulRkOrNumber)
{
    // The cases show the rule: neighbouring values that pass the RK test share one MULRK, a lone
    // RK value gets an RK record, and each value that fails gets a NUMBER record of its own.
    const std::vector<CellRecordCase> cases = {
        {"two RK doubles", {1.5, 2.25}, {ROW, MULRK, DBCELL}},
        {"two that fail the RK test", {0.001, 0.002}, {ROW, NUMBER, NUMBER, DBCELL}},
        {"RK, NUMBER, RK", {1.5, 0.001, 2.5}, {ROW, RK, NUMBER, RK, DBCELL}},
        {"a run after a NUMBER", {0.001, 1.5, 2.5, 3.5}, {ROW, NUMBER, MULRK, DBCELL}},
    };
    for (const CellRecordCase &c : cases) {
        SCOPED_TRACE(c.name);
        XlsWorkbook book;
        book.New(1);
        for (size_t i = 0; i < c.row.size(); ++i)
            book.GetSheet(0)->Cell(0, quint32(i))->SetNumber(c.row[i]);
        EXPECT_EQ(idsOf(firstSheetCells(streamOf(book))), c.ids);
    }

    // Row 0 starts at column 1 with two RK doubles, giving one MULRK. Row 1's two integers form a
    // MULRK and the 3.0 after them is a single RK. In row 2, 1 << 29 = 536870912 is one past the
    // largest RK integer 2^29 − 1 and becomes a NUMBER; the following 5 becomes an RK. cells[3] to
    // cells[7] follow that order.
    XlsWorkbook book;
    book.New(1);
    XlsSheet *sheet = book.GetSheet(0);
    sheet->Cell(0, 1)->SetNumber(1.5);
    sheet->Cell(0, 2)->SetNumber(2.25);
    sheet->Cell(1, 0)->SetInt(7);
    sheet->Cell(1, 1)->SetInt(-3);
    sheet->Cell(1, 2)->SetNumber(3.0);  // a double ends the integer run
    sheet->Cell(2, 0)->SetInt(1 << 29);  // beyond the RK integers
    sheet->Cell(2, 1)->SetInt(5);
    const auto cells = firstSheetCells(streamOf(book));
    ASSERT_EQ(idsOf(cells), (std::vector<quint16>{ROW, ROW, ROW, MULRK, MULRK, RK, NUMBER, RK, DBCELL}));
    EXPECT_EQ(cells[3].data, hex("00 00 01 00  00 00 01 C0 62 40  00 00 01 20 6C 40  02 00"));
    EXPECT_EQ(cells[4].data, hex("01 00 00 00  00 00 1E 00 00 00  00 00 F6 FF FF FF  01 00"));
    EXPECT_EQ(cells[5].data, hex("01 00 02 00 00 00  00 00 08 40"));
    EXPECT_EQ(cells[6].data, hex("02 00 00 00 00 00  00 00 00 00 00 00 C0 41"));
    EXPECT_EQ(cells[7].data, hex("02 00 01 00 00 00  16 00 00 00"));
}

// Cell(10, 5) has no value but still widens the grid to 11 rows and 6 columns, and the saved
// extents follow the grid. The INDEX row range runs from row 0 to 11, and the first ROW's field at
// offset 4 is 6 as well, the grid's column count rather than the four cells stored in row 0.
TEST(XlsWorkbook, ExtentsFollowTheGrid)
{
    XlsWorkbook book;
    book.New(1);
    XlsSheet *sheet = book.GetSheet(0);
    sheet->Cell(0, 3)->SetNumber(1);
    sheet->Cell(1, 0)->SetNumber(2);
    sheet->Cell(10, 5);  // touched, left empty
    const auto records = streamRecords(streamOf(book));
    const StreamRecord dims = recordsWithId(records, DIMENSIONS).at(0);
    EXPECT_EQ(dims.data, hex("00 00 00 00  0B 00 00 00  00 00  06 00  00 00"));
    const StreamRecord index = recordsWithId(records, INDEX).at(0);
    EXPECT_EQ(index.u32(4), 0u);
    EXPECT_EQ(index.u32(8), 11u);
    EXPECT_EQ(recordsWithId(records, ROW).at(0).u16(4), 6u);
}

// One INDEX entry per written row block; blocks without rows are not written.
TEST(XlsWorkbook, RowBlocksAndIndexEntries)
{
    // firstRowOfBlocks lists, for each written block, the row number of its first ROW record. An
    // empty rows list stands for rows 0 to 32.
    struct Case
    {
        const char *name;
        std::vector<quint32> rows;
        quint32 firstRow;
        std::vector<quint16> firstRowOfBlocks;
    };
    // Rows 0 to 32 span two 32-row blocks, the second starting at row 32. Rows 40 and 70 lie in
    // the blocks of rows 32 to 63 and 64 to 95, each holding one row. Rows 0 and 70 leave the
    // block of rows 32 to 63 empty, so it gets no DBCELL and no INDEX entry.
    const std::vector<Case> cases = {
        {"33 rows", {}, 0, {0, 32}},
        {"first value in row 40", {40, 70}, 40, {40, 70}},
        {"an empty block between", {0, 70}, 0, {0, 70}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        XlsWorkbook book;
        book.New(1);
        std::vector<quint32> rows = c.rows;
        if (rows.empty())
            for (quint32 r = 0; r < 33; ++r)
                rows.push_back(r);
        for (quint32 r : rows)
            book.GetSheet(0)->Cell(r, 0)->SetText(u"x");
        const QByteArray stream = streamOf(book);
        const auto records = streamRecords(stream);
        const auto dbcells = recordsWithId(records, DBCELL);
        const StreamRecord index = recordsWithId(records, INDEX).at(0);
        EXPECT_EQ(index.u32(4), c.firstRow);
        // 16 fixed bytes plus one 4-byte DBCELL offset per written block.
        ASSERT_EQ(index.data.size(), 16 + 4 * qsizetype(c.firstRowOfBlocks.size()));
        ASSERT_EQ(dbcells.size(), c.firstRowOfBlocks.size());
        for (size_t j = 0; j < dbcells.size(); ++j) {
            EXPECT_EQ(index.u32(16 + 4 * qsizetype(j)), quint32(dbcells[j].offset));
            // dbRtrw reaches back to the block's first ROW.
            const qsizetype firstRowAt = dbcells[j].offset - dbcells[j].u32(0);
            // The first 6 bytes from there are the ROW record's 4-byte header and its row number.
            const QByteArray rowRecord = stream.mid(firstRowAt, 6);
            EXPECT_EQ(rowRecord.left(2), hex("08 02"));
            EXPECT_EQ(qFromLittleEndian<quint16>(rowRecord.constData() + 4), c.firstRowOfBlocks[j]);
        }
    }
}

// BOUNDSHEET's first field is the stream offset of its sheet's BOF; bofs[0] is the globals' BOF,
// so the sheets' BOFs are bofs[1] and bofs[2]. The two WINDOW2 option values differ, and the first
// sheet's value matches the Window2 bytes of the one-sheet streams.
TEST(XlsWorkbook, TwoSheets)
{
    XlsWorkbook book;
    book.New(2);
    book.GetSheet(0)->Cell(0, 0)->SetText(u"eins");
    book.GetSheet(1)->Cell(0, 0)->SetText(u"zwei");
    book.GetSheet(1)->Cell(40, 1)->SetNumber(2.5);
    const QByteArray stream = streamOf(book);
    const auto records = streamRecords(stream);
    const auto bound = recordsWithId(records, BOUNDSHEET);
    ASSERT_EQ(bound.size(), 2u);
    const auto bofs = recordsWithId(records, BOF);
    ASSERT_EQ(bofs.size(), 3u);
    EXPECT_EQ(bound[0].u32(0), quint32(bofs[1].offset));
    EXPECT_EQ(bound[1].u32(0), quint32(bofs[2].offset));
    EXPECT_EQ(bound[1].data.mid(6), hex("06 00") + "Sheet2");
    const auto windows = recordsWithId(records, WINDOW2);
    EXPECT_EQ(windows[0].u16(0), 0x06B6);
    EXPECT_EQ(windows[1].u16(0), 0x04B6);

    // Sheet 2's INDEX points at its own DBCELLs.
    const auto indexes = recordsWithId(records, INDEX);
    const auto dbcells = recordsWithId(records, DBCELL);
    // Sheet 1 has one block. Sheet 2 has rows 0 and 40, which fall into two blocks, so its INDEX
    // is 16 + 2 × 4 = 24 bytes long.
    ASSERT_EQ(dbcells.size(), 3u);
    EXPECT_EQ(indexes[1].data.size(), 24);
    EXPECT_EQ(indexes[1].u32(16), quint32(dbcells[1].offset));
    EXPECT_EQ(indexes[1].u32(20), quint32(dbcells[2].offset));
    EXPECT_EQ(sheetRecordIds(records, bofs[2].offset).back(), EOF_);
}

// A default-constructed workbook has no sheets, so SaveAs fails before any file is created. A path
// in a missing folder fails as well.
TEST(XlsWorkbook, SaveAsFailures)
{
    QTemporaryDir dir;
    XlsWorkbook empty;
    EXPECT_FALSE(empty.SaveAs(dir.filePath("none.xls")));  // no sheet
    EXPECT_FALSE(QFile::exists(dir.filePath("none.xls")));

    XlsWorkbook book;
    book.New(1);
    EXPECT_FALSE(book.SaveAs("/nonexistent-folder/x.xls"));
    EXPECT_TRUE(book.SaveAs(dir.filePath("ok.xls")));
    // 836 bytes: 14 mini sectors in two container sectors.
    EXPECT_EQ(testing_support::readFile(dir.filePath("ok.xls")).size(), 3072);
}

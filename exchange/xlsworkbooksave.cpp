// Saving a workbook: the BIFF8 records rebuilt from the cell grids, the
// stream positions they carry, and the stream itself.

#include "exchange/biffworkbookglobals.h"
#include "exchange/biffworksheet.h"
#include "exchange/rknumber.h"
#include "exchange/xlsworkbook.h"

#include <QHash>

#include <limits>
#include <optional>

namespace {

constexpr int FontCount = 4;
constexpr int XfCount = 21;
constexpr int StyleCount = 6;

// The shared string table while the records are built: every text once, in
// the order its first cell is met. 8-bit and UTF-16 texts are kept apart.
class StringTable
{
public:
    explicit StringTable(BiffSst &sst) : m_sst(sst) {}

    quint32 IndexOf(const XlsCell &cell)
    {
        ++m_sst.m_stringCells;
        if (cell.Type() == XlsCellType::AnsiString)
            return Find(m_ansi, cell.AnsiText(), QByteArrayView(cell.AnsiText()));
        return Find(m_unicode, cell.Text(), QStringView(cell.Text()));
    }

private:
    template<typename Key, typename View>
    quint32 Find(QHash<Key, quint32> &table, const Key &key, View text)
    {
        const auto found = table.constFind(key);
        if (found != table.constEnd())
            return *found;
        const quint32 index = quint32(m_sst.m_strings.size());
        m_sst.m_strings.emplace_back(text);
        table.insert(key, index);
        return index;
    }

    BiffSst &m_sst;
    QHash<QByteArray, quint32> m_ansi;
    QHash<QString, quint32> m_unicode;
};

// The RK number a numeric cell is written with, none for a NUMBER record.
std::optional<quint32> rkOf(const XlsCell &cell)
{
    if (cell.Type() == XlsCellType::Integer) {
        int v = 0;
        cell.GetInt(v);
        return rkFromInteger(v);
    }
    double x = 0;
    cell.GetNumber(x);
    return rkFromDouble(x);
}

// Appends the record for the cell at `column` of `row` (and the cells a MULRK
// takes along) to the block; returns the column where the scan goes on.
// Neighbouring cells of the same type that all take the RK form share one
// MULRK record; an integer beyond the RK range is written as NUMBER.
size_t appendCellRecord(BiffRowBlock &block, const std::vector<XlsCell> &cells, quint16 row, size_t column,
                        StringTable &strings)
{
    const XlsCell &cell = cells[column];
    const quint16 col = quint16(column);

    if (cell.Type() == XlsCellType::AnsiString || cell.Type() == XlsCellType::UnicodeString) {
        BiffLabelSst label;
        label.m_row = row;
        label.m_column = col;
        label.m_stringIndex = strings.IndexOf(cell);
        block.m_cells.emplace_back(label);
        return column + 1;
    }

    const std::optional<quint32> rk = rkOf(cell);
    if (!rk) {
        BiffNumber number;
        number.m_row = row;
        number.m_column = col;
        cell.GetNumber(number.m_value);
        block.m_cells.emplace_back(number);
        return column + 1;
    }

    BiffMulRk run;
    run.m_cells.push_back({0, *rk});
    size_t end = column + 1;
    for (; end < cells.size() && cells[end].Type() == cell.Type(); ++end) {
        const std::optional<quint32> next = rkOf(cells[end]);
        if (!next)
            break;
        run.m_cells.push_back({0, *next});
    }
    if (run.m_cells.size() == 1) {
        BiffRk single;
        single.m_row = row;
        single.m_column = col;
        single.m_rk = *rk;
        block.m_cells.emplace_back(single);
        return column + 1;
    }
    run.m_row = row;
    run.m_firstColumn = col;
    run.m_lastColumn = quint16(end - 1);
    block.m_cells.emplace_back(std::move(run));
    return end;
}

}  // namespace

bool XlsWorkbook::BuildStream(QByteArray &stream) const
{
    if (m_sheets.empty())
        return false;
    BiffWorkbookGlobals globals;
    std::vector<BiffWorksheet> worksheets;
    BuildGlobalsRecords(globals);
    BuildSheetRecords(globals, worksheets);

    quint64 total = globals.RecordSize();
    for (const BiffWorksheet &ws : worksheets)
        total += ws.RecordSize();
    // Sheet and DBCELL positions are 32-bit stream offsets, and so is the
    // compound file's stream size.
    if (total > std::numeric_limits<quint32>::max())
        return false;

    SetBoundSheetPositions(globals, worksheets);
    SetDbCellPositions(globals, worksheets);

    stream = QByteArray(qsizetype(total), '\0');
    uchar *p = reinterpret_cast<uchar *>(stream.data());
    p += globals.Write(p);
    for (const BiffWorksheet &ws : worksheets)
        p += ws.Write(p);
    Q_ASSERT(p == reinterpret_cast<uchar *>(stream.data()) + total);
    return true;
}

void XlsWorkbook::BuildGlobalsRecords(BiffWorkbookGlobals &globals) const
{
    globals.m_fonts.assign(FontCount, BiffFont());
    globals.m_xfs.assign(XfCount, BiffXf());
    globals.m_styles.assign(StyleCount, BiffStyle());
    for (const auto &sheet : m_sheets) {
        BiffBoundSheet bound;
        bound.m_name.SetText(QByteArrayView(sheet->Name()));
        globals.m_boundSheets.push_back(bound);
    }
}

void XlsWorkbook::BuildSheetRecords(BiffWorkbookGlobals &globals, std::vector<BiffWorksheet> &worksheets) const
{
    StringTable strings(globals.m_sst);
    worksheets.resize(m_sheets.size());
    for (size_t s = 0; s < m_sheets.size(); ++s) {
        const XlsSheet &sheet = *m_sheets[s];
        BiffWorksheet &ws = worksheets[s];
        const quint32 rows = sheet.TotalRows();
        const quint16 columns = quint16(sheet.TotalColumns());
        if (s > 0)
            ws.m_window2.m_options &= ~BiffWindow2::Selected;

        std::optional<quint32> firstRow;
        quint16 firstColumn = columns;
        std::vector<BiffRowBlock> &blocks = ws.m_cellTable.m_blocks;
        for (quint32 r = 0; r < rows; ++r) {
            const std::vector<XlsCell> &cells = sheet.StoredCells(r);
            bool rowStarted = false;
            for (size_t c = 0; c < cells.size();) {
                if (cells[c].Type() == XlsCellType::Undefined) {
                    ++c;
                    continue;
                }
                if (!firstRow)
                    firstRow = r;
                firstColumn = std::min(firstColumn, quint16(c));
                if (!rowStarted) {
                    // Only blocks that hold rows are written, each with its INDEX entry.
                    if (blocks.empty() || blocks.back().m_rows.front().m_row / BiffRowBlock::RowsPerBlock
                                              != r / BiffRowBlock::RowsPerBlock)
                        blocks.emplace_back();
                    BiffRow row;
                    row.m_row = quint16(r);
                    row.m_lastColumnPlusOne = columns;
                    blocks.back().m_rows.push_back(row);
                    blocks.back().m_dbCell.m_rowOffsets.push_back(0);
                    rowStarted = true;
                }
                c = appendCellRecord(blocks.back(), cells, quint16(r), c, strings);
            }
        }

        // The extents are the grid's; a sheet without values keeps one INDEX
        // entry per 32 rows of its grid (one when the grid is empty), as the
        // empty sheet has always been written.
        ws.m_index.m_firstRow = firstRow.value_or(0);
        ws.m_index.m_lastRowPlusOne = rows;
        ws.m_index.m_dbCellPositions.assign(firstRow ? blocks.size() : (rows == 0 ? 1 : (rows - 1) / 32 + 1), 0);
        ws.m_dimensions.m_firstRow = firstRow.value_or(0);
        ws.m_dimensions.m_lastRowPlusOne = rows;
        ws.m_dimensions.m_firstColumn = firstRow ? firstColumn : 0;
        ws.m_dimensions.m_lastColumnPlusOne = columns;
    }
}

void XlsWorkbook::SetBoundSheetPositions(BiffWorkbookGlobals &globals, const std::vector<BiffWorksheet> &worksheets)
{
    quint64 offset = globals.RecordSize();
    for (size_t i = 0; i < worksheets.size(); ++i) {
        globals.m_boundSheets[i].m_bofPosition = quint32(offset);
        offset += worksheets[i].RecordSize();
    }
}

void XlsWorkbook::SetDbCellPositions(const BiffWorkbookGlobals &globals, std::vector<BiffWorksheet> &worksheets)
{
    quint64 offset = globals.RecordSize();
    for (BiffWorksheet &ws : worksheets) {
        offset += ws.LeadSize();
        for (size_t j = 0; j < ws.m_cellTable.m_blocks.size(); ++j) {
            BiffRowBlock &block = ws.m_cellTable.m_blocks[j];
            const quint64 rowsSize = block.RowRecordsSize();
            const quint64 cellsSize = block.CellRecordsSize();
            offset += rowsSize + cellsSize;
            ws.m_index.m_dbCellPositions[j] = quint32(offset);
            block.m_dbCell.m_firstRowOffset = quint32(rowsSize + cellsSize);

            // The first row's cells are counted from the start of the second
            // ROW record, each further row's from the previous row's first cell.
            quint64 running = rowsSize - BiffRow::Size;
            size_t cell = 0;
            for (size_t k = 0; k < block.m_rows.size(); ++k) {
                while (cell < block.m_cells.size() && block.m_cells[cell].Row() < block.m_rows[k].m_row)
                    running += block.m_cells[cell++].RecordSize();
                block.m_dbCell.m_rowOffsets[k] = quint16(running);
                running = 0;
            }
            offset += block.m_dbCell.RecordSize();
        }
        offset += ws.m_window2.RecordSize() + ws.m_eof.RecordSize();
    }
}

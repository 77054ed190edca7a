#pragma once
// Lays a project's print data out on the one sheet of an Excel workbook: an
// optional row of column names, the output rows of every print line, and,
// when the form asks for them, the price-group sums below a blank row.
//
// The sheet holds at most 65,536 rows and 256 columns: a project or form
// that needs more is refused (SheetFull) rather than cut.

#include "exchange/exportcolumn.h"

#include "core/pgsumline.h"

#include <QList>
#include <QString>

class CExportPipeline;
class XlsCell;
class XlsSheet;

class CExcelExport
{
public:
    enum class Status { Ok, NoRow, SheetFull };

    // `sheet` is not owned and must outlive the export.
    CExcelExport(XlsSheet &sheet, const QList<ExportColumn> &columns);

    // Stores one value: in a "Zahl" column as a number when the whole value
    // (blanks around it aside) is one, with "." as the decimal separator;
    // otherwise, and in every other column, as text. An empty value leaves
    // the cell empty.
    static void SetCellValue(XlsCell &cell, const QString &value, int format);

    // The names of all columns as texts in the current row.
    Status AddNamesRow();
    // The output rows of every print line; NoRow when a print line has no
    // row in the form.
    Status AddLines(const CExportPipeline &pipeline);
    // A blank row, then producer, price group and sum of every line.
    Status AddPriceGroupSums(const QList<PgSumLine> &sums);

    quint32 CurrentRow() const { return m_row; }

private:
    bool NextRow();
    XlsCell *Cell(int column);

    XlsSheet &m_sheet;
    QList<ExportColumn> m_columns;
    quint32 m_row = 0;
};

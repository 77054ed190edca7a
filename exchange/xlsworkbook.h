#pragma once
// An Excel 97-2003 workbook built in memory and saved as an .xls file: a
// compound file whose stream "Workbook" holds the BIFF8 records. Callers fill
// the sheets' cell grids; the records are rebuilt from the grids at every
// save. Every cell is saved with the default format (XF 0).
//
// Use: `New`(sheets), `GetSheet`, `XlsSheet::Cell`, the cell setters, `SaveAs`.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <vector>

#include "exchange/xlssheet.h"

class BiffWorkbookGlobals;
class BiffWorksheet;

class XlsWorkbook
{
public:
    XlsWorkbook();
    ~XlsWorkbook();
    XlsWorkbook(const XlsWorkbook &) = delete;
    XlsWorkbook &operator=(const XlsWorkbook &) = delete;

    // Makes the workbook a new one with `sheets` empty sheets (at least one),
    // named "Sheet1", "Sheet2", ...
    void New(int sheets);
    // Adds a sheet named "Sheet<k>" with the first k from the number of
    // sheets + 1 on that is free; at `index`, or at the end for -1.
    XlsSheet *AddSheet(int index);
    // Adds a sheet before position `index` (at the end for -1 or an index
    // past the end). None when the name is empty, longer than a sheet name
    // can be stored (255 characters), or taken.
    XlsSheet *AddSheet(QByteArrayView name, int index);
    // None outside 0 to SheetCount() - 1.
    XlsSheet *GetSheet(int index) const;
    int SheetCount() const { return int(m_sheets.size()); }

    // Writes the workbook as a new file at `path` (a native file path),
    // through a temporary file that replaces the target only when all of it
    // was written. False when the file cannot be written, the workbook has
    // no sheet, or the stream would exceed the format's 32-bit offsets.
    bool SaveAs(const QString &path);

    // The bytes of the stream "Workbook" that SaveAs writes; false under the
    // same conditions as SaveAs apart from the file.
    bool BuildStream(QByteArray &stream) const;

private:
    // Building the records, in the order of the save.
    void BuildGlobalsRecords(BiffWorkbookGlobals &globals) const;
    void BuildSheetRecords(BiffWorkbookGlobals &globals, std::vector<BiffWorksheet> &worksheets) const;
    static void SetBoundSheetPositions(BiffWorkbookGlobals &globals, const std::vector<BiffWorksheet> &worksheets);
    static void SetDbCellPositions(const BiffWorkbookGlobals &globals, std::vector<BiffWorksheet> &worksheets);

    std::vector<std::unique_ptr<XlsSheet>> m_sheets;
};

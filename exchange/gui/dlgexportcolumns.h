#pragma once
// "Spaltentypen definieren" (dialog IDD_EXPORT_COLUMNS, key "DlgExportColumns"):
// names and export formats of the columns of the text export (mode 1:
// "undefiniert", "Text", "Zahl mit Komma", "Zahl mit Punkt", and a text
// qualifier) or of the Excel export (mode 2: "Text", "Zahl", no qualifier).
//
// The dialog has ten rows; columns beyond the tenth keep their names and
// take the mode's first format. OK writes names and formats into the
// caller's list; the qualifier (-1 in mode 2) and whether the names form the
// first row are read afterwards.

#include "exchange/exportcolumn.h"
#include "exchange/gui/exchangedialog.h"

class CDlgExportColumns : public CExchangeDialog
{
    Q_OBJECT
public:
    enum Mode { TextMode = 1, ExcelMode = 2 };
    static constexpr int kRows = 10;

    // `columns` must outlive the dialog.
    CDlgExportColumns(const ExportEnvironment &env, Mode mode, QList<ExportColumn> &columns, QWidget *parent = nullptr);

    void accept() override;

    int Qualifier() const { return m_qualifier; }
    bool NamesAsFirstRow() const { return m_namesRow; }

protected:
    void OnInitDialog() override;

private:
    Mode m_mode;
    QList<ExportColumn> &m_columns;
    int m_qualifier = -1;
    bool m_namesRow = true;
};

#pragma once
// "Projekt als Excel XLS-Datei exportieren" (dialog IDD_EXPORT_EXCEL, key
// "DlgExportExcel"): the project through a print form into the one sheet of
// an Excel 97-2003 workbook, with the price-group sums when the form asks
// for them. Names and formats ("Text", "Zahl") of the columns come from
// CDlgExportColumns. The file is saved at the path the user chose, whole or
// not at all.

#include "exchange/gui/exportdialog.h"

class CDlgExportExcel : public CExportDialog
{
    Q_OBJECT
public:
    CDlgExportExcel(const ExportEnvironment &env, const CProjectData &project, QWidget *parent = nullptr);

    int Export() override;
};

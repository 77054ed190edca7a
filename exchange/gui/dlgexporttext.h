#pragma once
// "Projekt als Textdatei exportieren" (dialog IDD_EXPORT_TEXT, key
// "DlgExportText"): the project through a print form into a delimited text
// file. Form, separator (TAB or ";"), article numbers and code page ("OEM"
// = 850, "ANSI" = Windows-1252) are chosen here, names and formats of the
// columns in CDlgExportColumns, the file in the save dialog. The file is
// written whole or not at all. F1 opens the help at context 12.

#include "exchange/gui/exportdialog.h"

class CDlgExportText : public CExportDialog
{
    Q_OBJECT
public:
    CDlgExportText(const ExportEnvironment &env, const CProjectData &project, QWidget *parent = nullptr);

    int Export() override;

    static constexpr int kHelpContext = 12;

protected:
    void OnInitDialog() override;
    void keyPressEvent(QKeyEvent *event) override;
};

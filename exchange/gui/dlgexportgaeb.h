#pragma once
// "Projekt als GAEB DA1990 exportieren" (dialog IDD_EXPORT_GAEB, key
// "DlgExportGaeb"): the project's positions and titles as a GAEB DA1990 file
// of phase D81 (texts and quantities) or D82 (with prices), in code page 850
// ("OEM") or Windows-1252 ("ANSI"). The form decides the price and the kind
// of print data; its row layouts play no part. The file is written whole or
// not at all: a value that does not fit its field refuses the export.

#include "exchange/gui/exportdialog.h"

class CDlgExportGaeb : public CExportDialog
{
    Q_OBJECT
public:
    CDlgExportGaeb(const ExportEnvironment &env, const CProjectData &project, QWidget *parent = nullptr);

    int Export() override;

protected:
    void OnInitDialog() override;
};

#pragma once
// "Einzelgeraete zu Kombinationen zusammenfassen" (dialog IDD_IMPORT_COMBINE,
// key "DlgImportCombine"): the rooms with their device lines; selected device
// lines of one room are merged into a combination ("Zusammenfassen", through
// CDlgImportCreateCombination). Room rows are bold, combinations blue, lines
// of 0 or less red (they are not imported). OK writes the rooms into the
// project; cancel writes nothing.

#include "exchange/gui/exchangedialog.h"
#include "exchange/raumplanerimport.h"

#include <vector>

class CColorListCtrl;
class CImportElektroplusSettings;
struct HostFunctionTable;

class CDlgImportCombine : public CExchangeDialog
{
    Q_OBJECT
public:
    // All three outlive the dialog; the merges change `rooms`.
    CDlgImportCombine(const ExportEnvironment &env, const CImportElektroplusSettings &settings,
                      std::vector<RaumplanerRoom> &rooms, const HostFunctionTable *host, QWidget *parent = nullptr);

    void accept() override;

    const QList<ImportRow> &Rows() const { return m_rows; }

protected:
    void OnInitDialog() override;

private:
    void FillList();
    void OnMerge();
    CColorListCtrl *List() const;

    const CImportElektroplusSettings &m_settings;
    std::vector<RaumplanerRoom> &m_rooms;
    const HostFunctionTable *m_host;
    QList<ImportRow> m_rows;  // one per list row
};

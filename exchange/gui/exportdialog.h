#pragma once
// The base of the three export dialogs: built from its template with the
// program's colours, translated with its dialog key when it first opens, the
// form combo (control 1129) filled from the configured forms. "Exportieren"
// runs Export(), and only a complete export (1) closes the dialog; every
// other result leaves it open for another try.

#include "exchange/gui/exchangedialog.h"

#include "core/formlist.h"

#include <optional>

class CProjectData;

class CExportDialog : public CExchangeDialog
{
    Q_OBJECT
public:
    // `project` is the project to export; it must outlive the dialog.
    CExportDialog(const ExportEnvironment &env, const CProjectData &project, int templateId, const QString &dialogKey,
                  QWidget *parent = nullptr);

    void accept() override;

    // 1 after a written file, 0 otherwise.
    virtual int Export() = 0;

protected:
    // Fills the form combo; a dialog's own controls follow in its override.
    void OnInitDialog() override;

    const CProjectData &Project() const { return m_project; }

    // The chosen form; nothing (after IDS_NO_FORM_SELECTED) when none is.
    std::optional<FormEntry> SelectedForm() const;
    // A message text without a string id, translated in section "String".
    QString Text(const QString &german) const;
    void Message(const QString &text, bool error = true) const;
    void SuccessMessage() const;
    bool IsChecked(int id) const;
    // Fills a combo with the texts of the string ids and selects item 0.
    void FillCombo(int id, std::initializer_list<int> stringIds);
    // The selected item of a combo; -1 when none is.
    int ComboSelection(int id) const;
    // The save dialog: proposes the text of IDS_EXPORT_FILE_NAME in the
    // folder of the last export (else the project's, else the projects
    // folder), offers the filter of `filterId` ("Beschreibung|Muster|...||")
    // and gives a name without extension `defaultExtension`. Empty when
    // cancelled.
    QString AskSavePath(int filterId, const QString &defaultExtension);

private:
    const CProjectData &m_project;
    CFormList m_forms;
    QString m_savePath;  // the file of the running export, once chosen
};

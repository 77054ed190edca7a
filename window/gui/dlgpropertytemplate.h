#pragma once
// "Einstellungen - Formulare" (dialog IDD_PROPERTY_TEMPLATE, key "DlgPropertyTemplate"): the
// form list of the current language with new, edit (also a double click) and
// delete. The changes stay in the dialog's own copy of the list until OK
// writes the form list file; a failed write keeps the dialog open with the
// changes, Cancel drops them and leaves the file untouched.

#include "core/formlist.h"
#include "window/gui/varnexdialog.h"

class CDlgPropertyTemplate : public CVarnexDialog
{
    Q_OBJECT
public:
    // `context` finds the form list file and the form folder; it must outlive the dialog.
    CDlgPropertyTemplate(const DialogEnvironment &env, const CAppContext &context, QWidget *parent = nullptr);

    const CFormList &Forms() const { return m_forms; }

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    void OnNew();
    void OnEdit();
    void OnDelete();
    // The selected entry; -1 after message 4001 when there is none.
    int SelectedForm() const;
    void FillList();

    const CAppContext &m_context;
    CFormList m_forms;
};

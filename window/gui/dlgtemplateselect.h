#pragma once
// "Formular auswaehlen" (dialog IDD_TEMPLATE_SELECT, key "DlgTemplateSelect"), shown before
// every print job and preview: the user picks a configured form and edits
// the heading, the date and the prices of this job. exec() gives 1 after a
// valid choice; then GetFormEntry() is a copy of the chosen form with the
// heading typed as DocTitle and the price chosen as PriceMode, GetDate() the
// date text and GetHideArticleNumbers() the check box. OK without a form or
// a price does nothing.

#include "core/formlist.h"
#include "window/gui/varnexdialog.h"

class CDlgTemplateSelect : public CVarnexDialog
{
    Q_OBJECT
public:
    // `context` finds the form list file and must outlive the dialog.
    CDlgTemplateSelect(const DialogEnvironment &env, const CAppContext &context, QWidget *parent = nullptr);

    const FormEntry &GetFormEntry() const { return m_result; }
    const QString &GetDate() const { return m_date; }
    bool GetHideArticleNumbers() const { return m_hideArticleNumbers; }

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    // Heading, price and VAT box of the form now selected.
    void OnSelchangeTemplate();

    CFormList m_forms;
    FormEntry m_result;
    QString m_date;
    bool m_hideArticleNumbers = false;
};

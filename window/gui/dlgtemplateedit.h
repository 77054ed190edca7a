#pragma once
// "Formular bearbeiten" (dialog IDD_TEMPLATE_EDIT, key "DlgTemplateEdit"): one entry of
// the form list. The caller sets the entry (SetFormEntry; a new dialog shows
// empty texts, no checks and "Listenpreis"), runs the dialog and takes
// GetFormEntry() after 1. No field is validated.
//
// "..." picks a form file (only its name is kept: printing finds it in the
// form folder); "Vorlage neu oder bearbeiten..." asks for a new file name in
// the form folder when the file does not exist yet and starts the form
// designer on it, without waiting. A designer that cannot be started is
// reported.

#include "core/formlist.h"
#include "window/gui/varnexdialog.h"

class CAppContext;

class CDlgTemplateEdit : public CVarnexDialog
{
    Q_OBJECT
public:
    // `context` gives the form folder and the designer and must outlive the dialog.
    CDlgTemplateEdit(const DialogEnvironment &env, const CAppContext &context, QWidget *parent = nullptr);

    void SetFormEntry(const FormEntry &entry) { m_entry = entry; }
    const FormEntry &GetFormEntry() const { return m_entry; }

    // The radio button "Preisanzeige" of a PriceMode (0 Einkauf, 1 Verkauf,
    // 2 Listenpreis, 3 ohne Preise) and back, with the VAT box.
    static int PriceRadio(std::uint32_t priceMode);
    static std::uint32_t PriceModeFromRadio(int radio, bool withVat);

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    void ShowEntry();
    void TakeEntry();
    void OnChooseFile();
    void OnStartDesigner();

    const CAppContext &m_context;
    FormEntry m_entry;
};

#pragma once
// "Einstellungen - Anschriften" (dialog IDD_PROPERTY_ADDRESS, key "DlgPropertyAddress"): the
// company's and the supplier's address of the general settings. OK takes the
// twelve texts as typed into the settings and writes the general settings
// file: 1 when written; a failed write is reported and keeps the dialog open.
// Cancel gives 2 and puts back the addresses the dialog started with.

#include "core/generalsettings.h"
#include "window/gui/varnexdialog.h"

class CDlgPropertyAddress : public CVarnexDialog
{
    Q_OBJECT
public:
    // `settings` must outlive the dialog.
    CDlgPropertyAddress(const DialogEnvironment &env, CGeneralSettings &settings, QWidget *parent = nullptr);

protected:
    void OnInitDialog() override;
    bool OnOK() override;
    void OnCancel() override;

private:
    CGeneralSettings &m_settings;
    CompanyAddress m_startCompany;
    SupplierAddress m_startSupplier;
};

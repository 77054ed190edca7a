/*
 * Shows and edits the company and supplier addresses held in the general settings, through two
 * tables that pair each edit control with an address member. OnInitDialog snapshots both addresses
 * and fills the edits. OnOK copies every edit back into the settings and then saves them. OnCancel
 * restores the snapshot, because the settings object has already been changed in place before the
 * save is known to succeed.
 */
#include "window/gui/dlgpropertyaddress.h"

#include "window/gui/dialogtexts.h"
#include "window/gui/resources/dialogids.h"

namespace {

// Pairs an edit control id with the CompanyAddress string it shows; the load and store loops walk
// the same table, so one added row covers both directions.
struct CompanyField
{
    int id;
    QString CompanyAddress::*member;
};

struct SupplierField
{
    int id;
    QString SupplierAddress::*member;
};

const CompanyField kCompany[] = {
    {varnexexe::IDC_COMPANY_NAME1, &CompanyAddress::Name1},
    {varnexexe::IDC_COMPANY_NAME2, &CompanyAddress::Name2},
    {varnexexe::IDC_COMPANY_STREET, &CompanyAddress::Street},
    {varnexexe::IDC_COMPANY_ZIP_CODE, &CompanyAddress::Zipcode},
    {varnexexe::IDC_COMPANY_CITY, &CompanyAddress::City},
    {varnexexe::IDC_COMPANY_TAX_NUMBER, &CompanyAddress::Taxnumber},
};

const SupplierField kSupplier[] = {
    {varnexexe::IDC_SUPPLIER_NAME1, &SupplierAddress::Name1},
    {varnexexe::IDC_SUPPLIER_NAME2, &SupplierAddress::Name2},
    {varnexexe::IDC_SUPPLIER_STREET, &SupplierAddress::Street},
    {varnexexe::IDC_SUPPLIER_ZIP_CODE, &SupplierAddress::Zipcode},
    {varnexexe::IDC_SUPPLIER_CITY, &SupplierAddress::City},
    {varnexexe::IDC_SUPPLIER_CUSTOMER_NUMBER, &SupplierAddress::Customernumber},
};

}  // namespace

CDlgPropertyAddress::CDlgPropertyAddress(const DialogEnvironment &env, CGeneralSettings &settings, QWidget *parent)
    : CVarnexDialog(env, varnexexe::IDD_PROPERTY_ADDRESS, QStringLiteral("DlgPropertyAddress"), parent),
      m_settings(settings)
{
}

void CDlgPropertyAddress::OnInitDialog()
{
    // The snapshot is taken before anything is shown, so that Cancel can undo what a failed OK has
    // already written into the settings.
    m_startCompany = m_settings.Company;
    m_startSupplier = m_settings.Supplier;
    for (const CompanyField &f : kCompany)
        SetItemText(f.id, m_settings.Company.*f.member);
    for (const SupplierField &f : kSupplier)
        SetItemText(f.id, m_settings.Supplier.*f.member);
}

bool CDlgPropertyAddress::OnOK()
{
    for (const CompanyField &f : kCompany)
        m_settings.Company.*f.member = ItemText(f.id);
    for (const SupplierField &f : kSupplier)
        m_settings.Supplier.*f.member = ItemText(f.id);
    // The addresses are already in the settings at this point, and a failed save leaves them there
    // until Cancel restores the snapshot.
    if (m_settings.Save())
        return true;
    Message(Text(DialogTexts::SettingsNotSaved));
    return false;
}

void CDlgPropertyAddress::OnCancel()
{
    m_settings.Company = m_startCompany;
    m_settings.Supplier = m_startSupplier;
}

#include "window/gui/dlgpropertyaddress.h"

#include "window/gui/dialogtexts.h"

namespace {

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
    {1073, &CompanyAddress::Name1},   {1074, &CompanyAddress::Name2}, {1075, &CompanyAddress::Street},
    {1083, &CompanyAddress::Zipcode}, {1081, &CompanyAddress::City},  {1085, &CompanyAddress::Taxnumber},
};

const SupplierField kSupplier[] = {
    {1078, &SupplierAddress::Name1},   {1082, &SupplierAddress::Name2}, {1079, &SupplierAddress::Street},
    {1084, &SupplierAddress::Zipcode}, {1080, &SupplierAddress::City},  {1077, &SupplierAddress::Customernumber},
};

}  // namespace

CDlgPropertyAddress::CDlgPropertyAddress(const DialogEnvironment &env, CGeneralSettings &settings, QWidget *parent)
    : CVarnexDialog(env, IDD, QStringLiteral("DlgPropertyAddress"), parent), m_settings(settings)
{
}

void CDlgPropertyAddress::OnInitDialog()
{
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

/*
 * Edits the project's header texts and selling level, and through nested dialogs the numbering
 * rules. kFields pairs each edit's id with a CProjectData member, so OnInitDialog and OnOK walk
 * the same table. The price settings button runs a command the caller provides.
 */
#include "window/gui/dlgprojectdata.h"

#include "core/programfault.h"
#include "core/projectdata.h"
#include "window/gui/dlgitemnumbering.h"
#include "window/gui/resources/dialogids.h"

#include <QRadioButton>

namespace {

// The eight header texts and their edits.
struct HeaderField
{
    int id;
    // A pointer to a QString member, applied to m_project with .* both to read and to write it.
    QString CProjectData::*member;
};

const HeaderField kFields[] = {
    {varnexexe::IDC_PROJECT_NUMBER, &CProjectData::ProjectNr},
    {varnexexe::IDC_CUSTOMER_SALUTATION, &CProjectData::CustomerSalutation},
    {varnexexe::IDC_CUSTOMER_NAME1, &CProjectData::CustomerName1},
    {varnexexe::IDC_CUSTOMER_NAME2, &CProjectData::CustomerName2},
    {varnexexe::IDC_CUSTOMER_STREET, &CProjectData::CustomerStreet},
    {varnexexe::IDC_CUSTOMER_ZIP_CODE, &CProjectData::CustomerZipCode},
    {varnexexe::IDC_CUSTOMER_CITY, &CProjectData::CustomerCity},
    {varnexexe::IDC_PROJECT_INFO, &CProjectData::ProjectInfo},
};

// Radio i stands for PriceLevel i + 1.
constexpr int kLevelRadios[3] = {varnexexe::IDC_SELLING_LEVEL1, varnexexe::IDC_SELLING_LEVEL2,
                                 varnexexe::IDC_SELLING_LEVEL3};  // "VK 1" to "VK 3"

}  // namespace

CDlgProjectData::CDlgProjectData(const DialogEnvironment &env, CProjectData &project,
                                 std::function<void()> priceSettingsCommand, QWidget *parent)
    : CVarnexDialog(env, varnexexe::IDD_PROJECT_DATA, QStringLiteral("DlgProjectData"), parent), m_project(project),
      m_priceSettingsCommand(std::move(priceSettingsCommand))
{
    // An empty command leaves the button without effect.
    OnButton(varnexexe::IDC_PRICE_SETTINGS, [this] {
        if (m_priceSettingsCommand)
            m_priceSettingsCommand();
    });
    OnButton(varnexexe::IDC_NUMBERING, [this] { OnNumbering(); });
}

void CDlgProjectData::OnInitDialog()
{
    for (const HeaderField &f : kFields)
        SetItemText(f.id, m_project.*f.member);
    // PriceLevel 1 to 3 maps to radios 0 to 2. PriceLevel 0 gives index -1: it is reported as a
    // program fault and "VK 1" is checked.
    int index = m_project.PriceLevel - 1;
    if (index < 0 || index > 2) {
        ReportProgramFault(u"DlgProjektInfo", 94);
        index = 0;
    }
    if (auto *radio = control<QRadioButton>(kLevelRadios[index]))
        radio->setChecked(true);
}

bool CDlgProjectData::OnOK()
{
    // All eight texts are written back, whether edited or not.
    for (const HeaderField &f : kFields)
        m_project.*f.member = ItemText(f.id);
    // If no radio is checked, PriceLevel keeps its value.
    for (int i = 0; i < 3; ++i)
        if (auto *radio = control<QRadioButton>(kLevelRadios[i]); radio && radio->isChecked())
            m_project.PriceLevel = i + 1;
    return true;
}

void CDlgProjectData::OnNumbering()
{
    // The nested dialog changes m_project.NumberingRules in place when it gives 1, so the new
    // rules stay even if this dialog is then cancelled; m_numberingChanged records that.
    CDlgItemNumbering dialog(Environment(), m_project.NumberingRules, this);
    if (dialog.exec() == 1)
        m_numberingChanged = true;
}

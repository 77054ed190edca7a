#include "window/gui/dlgprojectdata.h"

#include "core/programfault.h"
#include "core/projectdata.h"
#include "window/gui/dlgitemnumbering.h"

#include <QRadioButton>

namespace {

// The eight header texts and their edits.
struct HeaderField
{
    int id;
    QString CProjectData::*member;
};

const HeaderField kFields[] = {
    {1061, &CProjectData::ProjectNr},        {1062, &CProjectData::CustomerSalutation},
    {1063, &CProjectData::CustomerName1},    {1064, &CProjectData::CustomerName2},
    {1065, &CProjectData::CustomerStreet},   {1066, &CProjectData::CustomerZipCode},
    {1067, &CProjectData::CustomerCity},     {1068, &CProjectData::ProjectInfo},
};

constexpr int kLevelRadios[3] = {1098, 1099, 1100};  // "VK 1" to "VK 3"

}  // namespace

CDlgProjectData::CDlgProjectData(const DialogEnvironment &env, CProjectData &project,
                                 std::function<void()> priceSettingsCommand, QWidget *parent)
    : CVarnexDialog(env, IDD, QStringLiteral("DlgProjectData"), parent)
    , m_project(project)
    , m_priceSettingsCommand(std::move(priceSettingsCommand))
{
    OnButton(1032, [this] {
        if (m_priceSettingsCommand)
            m_priceSettingsCommand();
    });
    OnButton(1033, [this] { OnNumbering(); });
}

void CDlgProjectData::OnInitDialog()
{
    for (const HeaderField &f : kFields)
        SetItemText(f.id, m_project.*f.member);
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
    for (const HeaderField &f : kFields)
        m_project.*f.member = ItemText(f.id);
    for (int i = 0; i < 3; ++i)
        if (auto *radio = control<QRadioButton>(kLevelRadios[i]); radio && radio->isChecked())
            m_project.PriceLevel = i + 1;
    return true;
}

void CDlgProjectData::OnNumbering()
{
    CDlgItemNumbering dialog(Environment(), m_project.NumberingRules, this);
    if (dialog.exec() == 1)
        m_numberingChanged = true;
}

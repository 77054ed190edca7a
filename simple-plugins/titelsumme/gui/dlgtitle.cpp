/*
 * Carries a title's text, level and manual number between CDlgTitle's fields and its controls,
 * checking the level on OK before anything is taken.
 */
#include "simple-plugins/titelsumme/gui/dlgtitle.h"

#include "simple-plugins/titelsumme/exefunctions.h"
#include "simple-plugins/titelsumme/resources/dialogids.h"

namespace titelsumme {

CDlgTitle::CDlgTitle(const CPlugInWindowApp &app, QWidget *parent)
    : CPlugInDialog(app, IDD_TITLE, QStringLiteral("DlgTitle"), parent)
{
    UseManualNumber(IDC_MANUAL_NUMBER, IDC_MANUAL_NUMBER_TEXT);
}

void CDlgTitle::OnInitDialog()
{
    SetItemText(IDC_TITLE_TEXT, m_text);
    SetItemText(IDC_LEVEL, QString::number(m_level));
    ShowManualNumber(m_manualNumberFlag, m_manualNumber);
}

bool CDlgTitle::OnOK()
{
    int level = 0;
    // A level that is not a whole number from 0 to kMaxLevel refuses OK, leaving every field as it
    // was.
    if (!ReadInt(IDC_LEVEL, 0, CExeFunctions::kMaxLevel, &level))
        return false;
    m_level = level;
    m_text = ItemText(IDC_TITLE_TEXT);
    m_manualNumberFlag = ManualNumberFlag();
    m_manualNumber = ManualNumber();
    return true;
}

}  // namespace titelsumme

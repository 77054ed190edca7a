#include "simple-plugins/textzeile/gui/dlgtext.h"

#include "simple-plugins/textzeile/resourceids.h"

namespace textzeile {

CDlgText::CDlgText(const CPlugInWindowApp &app, QWidget *parent)
    : CPlugInDialog(app, ids::IDD_TEXT, QStringLiteral("DlgText"), parent)
{
}

void CDlgText::OnInitDialog()
{
    SetItemText(ids::IDC_TEXT, m_text);
}

bool CDlgText::OnOK()
{
    m_text = ItemText(ids::IDC_TEXT);
    return true;
}

}  // namespace textzeile

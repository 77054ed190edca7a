/*
 * Moves the text between m_text and the IDC_TEXT field: it is filled when the dialog opens and
 * read back on OK, which always accepts.
 */
#include "simple-plugins/textzeile/gui/dlgtext.h"

#include "simple-plugins/textzeile/resources/textzeileids.h"

namespace textzeile {

CDlgText::CDlgText(const CPlugInWindowApp &app, QWidget *parent)
    : CPlugInDialog(app, IDD_TEXT, QStringLiteral("DlgText"), parent)
{
}

void CDlgText::OnInitDialog()
{
    SetItemText(IDC_TEXT, m_text);
}

bool CDlgText::OnOK()
{
    m_text = ItemText(IDC_TEXT);
    return true;
}

}  // namespace textzeile

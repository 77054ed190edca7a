/*
 * Each of the two buttons closes the dialog at once with its Choice, which exec() hands back to
 * the caller.
 */
#include "simple-plugins/titelsumme/gui/dlgtitleselect.h"

#include "simple-plugins/titelsumme/resources/dialogids.h"

namespace titelsumme {

CDlgTitleSelect::CDlgTitleSelect(const CPlugInWindowApp &app, QWidget *parent)
    : CPlugInDialog(app, IDD_TITLE_SELECT, QString(), parent)
{
    OnClicked(IDC_SELECT_TITLE, [this] { done(Title); });
    OnClicked(IDC_SELECT_TITLE_SUM, [this] { done(TitleSum); });
}

}  // namespace titelsumme

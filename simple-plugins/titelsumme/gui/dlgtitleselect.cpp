#include "simple-plugins/titelsumme/gui/dlgtitleselect.h"

#include "simple-plugins/titelsumme/resourceids.h"

namespace titelsumme {

CDlgTitleSelect::CDlgTitleSelect(const CPlugInWindowApp &app, QWidget *parent)
    : CPlugInDialog(app, ids::IDD_TITLE_SELECT, QString(), parent)
{
    OnClicked(ids::IDC_SELECT_TITLE, [this] { done(Title); });
    OnClicked(ids::IDC_SELECT_TITLE_SUM, [this] { done(TitleSum); });
}

}  // namespace titelsumme

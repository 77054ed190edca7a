/*
 * On "Ja", accept reads the quantity through ReadQuantity and returns without closing when no
 * value comes back, so the dialog stays open. Only a valid quantity is stored, together with the
 * checkbox state, before the base accept ends the run.
 */
#include "catalog-plugin/gui/dlgvxsaveasposition.h"

#include "catalog-plugin/gui/quantityrule.h"
#include "catalog-plugin/gui/resourceids.h"
#include "catalog-plugin/gui/varnexapp.h"

#include <QCheckBox>
#include <QLineEdit>

namespace varnex {

CDlgVxSaveAsPosition::CDlgVxSaveAsPosition(CVarnexApp &app, QWidget *parent)
    : platform::TemplateDialog(app.Resources(), vxres::IDD_VX_SAVE_AS_POSITION, parent), m_app(app)
{
    platform::attachColors(this, &app.scheme);
    // The checkbox starts checked, matching m_keepChoice's default.
    if (auto *keep = control<QCheckBox>(vxres::IDC_KEEP_CHOICE))
        keep->setChecked(true);
}

CDlgVxSaveAsPosition::~CDlgVxSaveAsPosition() = default;

void CDlgVxSaveAsPosition::accept()
{
    auto *quantity = control<QLineEdit>(vxres::IDC_QUANTITY);
    const std::optional<double> value = quantity ? ReadQuantity(m_app, *quantity) : std::nullopt;
    if (!value)
        return;
    m_quantity = *value;
    const auto *keep = control<QCheckBox>(vxres::IDC_KEEP_CHOICE);
    // A missing checkbox counts as not keeping the choice.
    m_keepChoice = keep && keep->isChecked();
    platform::TemplateDialog::accept();
}

}  // namespace varnex

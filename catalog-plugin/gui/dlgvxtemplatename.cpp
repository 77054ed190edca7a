/*
 * Edits one template name. Every non-spontaneous show puts the preset name into the edit field,
 * with no once-only flag, so each exec starts from m_name. accept closes only for a non-empty name
 * without ";"; otherwise the dialog stays open.
 */
#include "catalog-plugin/gui/dlgvxtemplatename.h"

#include "catalog-plugin/gui/resourceids.h"
#include "catalog-plugin/gui/varnexapp.h"

#include "platform/prompt.h"

#include <QLineEdit>
#include <QShowEvent>

namespace varnex {

CDlgVxTemplateName::CDlgVxTemplateName(CVarnexApp &app, QWidget *parent)
    : platform::TemplateDialog(app.Resources(), vxres::IDD_VX_TEMPLATE_NAME, parent), m_app(app)
{
    platform::attachColors(this, &app.scheme);
}

CDlgVxTemplateName::~CDlgVxTemplateName() = default;

void CDlgVxTemplateName::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        m_app.TranslateDialog(this, QStringLiteral("DlgVxTemplateName"));
        if (auto *edit = control<QLineEdit>(vxres::IDC_TEMPLATE_NAME))
            edit->setText(m_name);
    }
    platform::TemplateDialog::showEvent(event);
}

void CDlgVxTemplateName::accept()
{
    const auto *edit = control<QLineEdit>(vxres::IDC_TEMPLATE_NAME);
    // A missing edit field counts as an empty name and is refused.
    const QString name = edit ? edit->text() : QString();
    // An empty name would not read back from the settings file with its combination.
    if (name.isEmpty())
        return;
    // A name with a semicolon brings up a warning, and the dialog stays open with m_name
    // unchanged.
    if (name.contains(u';')) {
        platform::showMessage(m_app.GetString(vxres::IDS_SEMICOLON_NOT_ALLOWED), platform::PromptIcon::Warning);
        return;
    }
    // m_name changes only here, so a cancelled run leaves the preset name in Name().
    m_name = name;
    platform::TemplateDialog::accept();
}

}  // namespace varnex

#include "exchange/gui/exchangedialog.h"

#include <QShowEvent>

CExchangeDialog::CExchangeDialog(const ExportEnvironment &env, int templateId, const QString &dialogKey,
                                 QWidget *parent)
    : platform::TemplateDialog(env.Resources, templateId, parent), m_env(env), m_dialogKey(dialogKey)
{
    platform::attachColors(this, env.Scheme);
}

void CExchangeDialog::showEvent(QShowEvent *event)
{
    // The window system's own show events (a restored window) are no new run.
    if (!event->spontaneous()) {
        if (!m_translated && m_env.Translate) {
            platform::TranslateDialog(this, m_dialogKey, m_env.Translate);
            m_translated = true;
        }
        OnInitDialog();
    }
    platform::TemplateDialog::showEvent(event);
}

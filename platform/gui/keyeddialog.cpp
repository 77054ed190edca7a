#include "platform/gui/keyeddialog.h"

#include <QShowEvent>

namespace platform {

KeyedDialog::KeyedDialog(const ResourceModule &module, int templateId, const QString &dialogKey,
                         TranslateFunction translate, QWidget *parent)
    : TemplateDialog(module, templateId, parent), m_dialogKey(dialogKey), m_translate(std::move(translate))
{
}

void KeyedDialog::showEvent(QShowEvent *event)
{
    // The window system's own show events (a restored window) are no new run.
    if (!event->spontaneous()) {
        // A translated text is not translated again when the dialog runs once more.
        if (!m_translated && m_translate) {
            TranslateDialog(this, m_dialogKey, m_translate);
            m_translated = true;
        }
        OnInitDialog();
    }
    TemplateDialog::showEvent(event);
}

}  // namespace platform

/*
 * Connects a plug-in's dialogs to the host and the bundle. Translation goes through the
 * application's Translate, a dialog run maps its ending to 0, 1 or 2, and a loaded bundle sets the
 * scheme and possibly the dialog background.
 */
#include "simple-plugins/frame/gui/pluginwindowapp.h"

#include "platform/gui/colorref.h"
#include "platform/gui/templatedialog.h"
#include "platform/gui/windowtranslation.h"

#include <QDialog>

void CPlugInWindowApp::TranslateDialog(QWidget *dialog, const QString &section) const
{
    platform::TranslateDialog(dialog, section, [this](const QString &text, const QString &sectionName) {
        return Translate(text, sectionName);
    });
}

std::intptr_t CPlugInWindowApp::RunAndSave(QDialog &dialog, const std::function<bool()> &save)
{
    // Any result but 1 counts as cancelled, and `save` is then never called.
    if (dialog.exec() != 1)
        return 2;
    return save() ? 0 : 1;
}

void CPlugInWindowApp::OnLanguageBundleLoaded(const platform::ResourceModule &module)
{
    m_scheme.Load(module);
    if (m_scheme.HasDialogBk)
        platform::TemplateDialog::SetDialogBkColor(platform::toQColor(m_scheme.DialogBkColor));
}

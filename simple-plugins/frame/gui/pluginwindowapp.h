#pragma once
// The window side of a simple plug-in's application object: the colour
// scheme of the library's language bundle, dialog translation through the
// host and the run of a dialog that ends in a save.

#include "simple-plugins/frame/pluginapp.h"

#include "platform/gui/colorscheme.h"

#include <functional>

class QDialog;
class QWidget;

class CPlugInWindowApp : public CPlugInApp
{
public:
    using CPlugInApp::CPlugInApp;

    // The library's scheme: its bundle's colours, or none (system colours).
    const CColorScheme &Scheme() const { return m_scheme; }

    // The dialog's caption and every text but the edits' in the section.
    void TranslateDialog(QWidget *dialog, const QString &section) const;

    // Runs a dialog: 2 when it ends otherwise than with OK (also when its
    // template is missing), else 0 when `save` succeeds and 1 when it fails.
    static std::intptr_t RunAndSave(QDialog &dialog, const std::function<bool()> &save);

protected:
    // The bundle's colours; a dialog background applies to every dialog of
    // the library built afterwards.
    void OnLanguageBundleLoaded(const platform::ResourceModule &module) override;

private:
    CColorScheme m_scheme;
};

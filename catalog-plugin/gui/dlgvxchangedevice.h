#pragma once
// "Geraete aendern" (dialog 9016, callback 23): a change action of the change
// file beside the plug-in applied to the devices and extras of the marked or
// all combination positions. The file is read once per opening; a missing or
// malformed file leaves both action lists empty.

#include "catalog-plugin/changefile.h"

#include "platform/gui/templatedialog.h"

namespace varnex {

class CVarnexApp;

class CDlgVxChangeDevice : public platform::TemplateDialog
{
    Q_OBJECT
public:
    explicit CDlgVxChangeDevice(CVarnexApp &app, QWidget *parent = nullptr);
    ~CDlgVxChangeDevice() override;

    void OnRun();
    void accept() override { OnRun(); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void LoadChangeFile();
    void FillSubActions();

    CVarnexApp &m_app;
    CChangeFile m_file;
    bool m_initialised = false;
};

}  // namespace varnex

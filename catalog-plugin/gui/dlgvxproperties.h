#pragma once
// The settings page of the main dialog (dialog 9018): the defaults of a new
// combination (inserts, orientation, programme, colour, frame), saved to the
// plug-in's settings file and taken from the next start on, and the catalog
// file's version.

#include "catalog-plugin/gui/progfarberahmen.h"

#include "platform/gui/templatedialog.h"

namespace varnex {

class CDlgVxMain;
class CVarnexApp;

class CDlgVxProperties : public platform::TemplateDialog
{
    Q_OBJECT
public:
    CDlgVxProperties(CVarnexApp &app, CDlgVxMain &main, QWidget *parent = nullptr);
    ~CDlgVxProperties() override;

    void OnInitDialog();
    CProgFarbeRahmen &Selection() { return m_selection; }

    void accept() override {}
    void reject() override;

private:
    void OnSave();

    CVarnexApp &m_app;
    CDlgVxMain &m_main;
    CProgFarbeRahmen m_selection;
};

}  // namespace varnex

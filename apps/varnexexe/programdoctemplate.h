#pragma once
// The project document template of the assembled program: the project
// window's template with the document commands attached whose code lives
// below core/gui (the exports).

#include "window/gui/projectdoctemplate.h"

class CProgramDocTemplate : public CProjectDocTemplate
{
public:
    // `app` must outlive the template.
    explicit CProgramDocTemplate(CVarnexExeApp &app) : CProjectDocTemplate(app), m_app(app) {}

    platform::Document *CreateNewDocument() override;

    static CVarnexExeApp::DocumentTemplateFactory Factory();

private:
    CVarnexExeApp &m_app;
};

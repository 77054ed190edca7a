#pragma once
// The document template of project windows: a CVarnexExeDoc per project, a
// CChildFrame with a CVarnexExeView per window. Menu and document string are
// resource IDR_PROJECTTYPE (document name "Project", filter "Project file
// (*.spr)", extension ".spr"). The program plugs it in with
// CVarnexExeApp::SetDocumentTemplateFactory(CProjectDocTemplate::Factory()).

#include "core/gui/varnexexeapp.h"
#include "platform/gui/documenttemplate.h"

class CProjectDocTemplate : public platform::DocumentTemplate
{
public:
    // `app` must outlive the template.
    explicit CProjectDocTemplate(CVarnexExeApp &app);

    platform::Document *CreateNewDocument() override;
    QMdiSubWindow *CreateNewFrame(platform::Document *document) override;

    static CVarnexExeApp::DocumentTemplateFactory Factory();

private:
    CVarnexExeApp &m_app;
};

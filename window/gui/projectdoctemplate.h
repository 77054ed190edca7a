#pragma once
// The document template of project windows: a CVarnexExeDoc per project, a
// CChildFrame with a CVarnexExeView per window. Menu and document string are
// resource IDR_PROJECTTYPE (document name "Project", filter "Project file
// (*.spr)", extension ".spr"). The program plugs it in with
// CVarnexExeApp::SetDocumentTemplateFactory(CProjectDocTemplate::Factory()).

#include "core/gui/varnexexeapp.h"
#include "platform/gui/documenttemplate.h"

#include <functional>

class CVarnexExeDoc;
struct PrintJobServices;

class CProjectDocTemplate : public platform::DocumentTemplate
{
public:
    // Runs on every new document: the program attaches the document's
    // commands whose code lives below the document's folder.
    using DocumentSetup = std::function<void(CVarnexExeApp &, CVarnexExeDoc &)>;

    // `app` must outlive the template.
    explicit CProjectDocTemplate(CVarnexExeApp &app, DocumentSetup setup = {});

    platform::Document *CreateNewDocument() override;
    QMdiSubWindow *CreateNewFrame(platform::Document *document) override;

    static CVarnexExeApp::DocumentTemplateFactory Factory(DocumentSetup setup = {});
    // What the print commands of the application's project windows use.
    static PrintJobServices PrintServices(CVarnexExeApp &app);

private:
    CVarnexExeApp &m_app;
    DocumentSetup m_setup;
};

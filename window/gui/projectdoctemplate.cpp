#include "window/gui/projectdoctemplate.h"

#include "core/gui/varnexexedoc.h"
#include "window/gui/childframe.h"
#include "window/gui/varnexexeview.h"

CProjectDocTemplate::CProjectDocTemplate(CVarnexExeApp &app, DocumentSetup setup)
    : platform::DocumentTemplate(CVarnexExeApp::DocumentResourceId, app.GetString(CVarnexExeApp::DocumentResourceId)),
      m_app(app), m_setup(std::move(setup))
{
}

platform::Document *CProjectDocTemplate::CreateNewDocument()
{
    auto *document = new CVarnexExeDoc(m_app);
    if (m_setup)
        m_setup(m_app, *document);
    return document;
}

QMdiSubWindow *CProjectDocTemplate::CreateNewFrame(platform::Document *document)
{
    auto *view = new CVarnexExeView(m_app);
    auto *frame = new CChildFrame(view);
    document->AddView(view);
    return frame;
}

CVarnexExeApp::DocumentTemplateFactory CProjectDocTemplate::Factory(DocumentSetup setup)
{
    return [setup](CVarnexExeApp &app) { return std::make_unique<CProjectDocTemplate>(app, setup); };
}

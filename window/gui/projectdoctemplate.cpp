#include "window/gui/projectdoctemplate.h"

#include "core/gui/varnexexedoc.h"
#include "window/gui/childframe.h"
#include "window/gui/varnexexeview.h"

CProjectDocTemplate::CProjectDocTemplate(CVarnexExeApp &app)
    : platform::DocumentTemplate(CVarnexExeApp::DocumentResourceId, app.GetString(CVarnexExeApp::DocumentResourceId)),
      m_app(app)
{
}

platform::Document *CProjectDocTemplate::CreateNewDocument()
{
    return new CVarnexExeDoc(m_app);
}

QMdiSubWindow *CProjectDocTemplate::CreateNewFrame(platform::Document *document)
{
    auto *view = new CVarnexExeView(m_app);
    auto *frame = new CChildFrame(view);
    document->AddView(view);
    return frame;
}

CVarnexExeApp::DocumentTemplateFactory CProjectDocTemplate::Factory()
{
    return [](CVarnexExeApp &app) { return std::make_unique<CProjectDocTemplate>(app); };
}

#include "window/gui/projectdoctemplate.h"

#include "core/gui/resources/commandids.h"
#include "core/gui/varnexexedoc.h"
#include "window/gui/childframe.h"
#include "window/gui/resources/dialogids.h"
#include "window/gui/varnexexeview.h"

CProjectDocTemplate::CProjectDocTemplate(CVarnexExeApp &app, DocumentSetup setup)
    : platform::DocumentTemplate(varnexexe::IDR_PROJECTTYPE, app.GetString(varnexexe::IDR_PROJECTTYPE)), m_app(app),
      m_setup(std::move(setup))
{
}

platform::Document *CProjectDocTemplate::CreateNewDocument()
{
    auto *document = new CVarnexExeDoc(m_app);
    // The form's price picture buttons are commands of the document.
    document->Commands().add(varnexexe::IDC_PRICE_DISPLAY, [document] { document->OnPriceDisplay(); });
    document->Commands().add(varnexexe::IDC_VAT_DISPLAY, [document] { document->OnToggleVat(); });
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

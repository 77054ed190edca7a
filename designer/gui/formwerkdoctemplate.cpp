/*
 * Creates the document objects for the form type. Each new document shares the designer state, and
 * each new window pairs a view on that state with a child frame.
 */
#include "designer/gui/formwerkdoctemplate.h"

#include "designer/gui/childframe.h"
#include "designer/gui/formwerkdoc.h"
#include "designer/gui/formwerkresources.h"
#include "designer/gui/formwerkview.h"
#include "designer/gui/resourceids.h"

CFormwerkDocTemplate::CFormwerkDocTemplate(DesignerState &state)
    : platform::DocumentTemplate(formwerkid::IDR_FORMTYPE, FormwerkResources().string(formwerkid::IDR_FORMTYPE)),
      m_state(state)
{
}

platform::Document *CFormwerkDocTemplate::CreateNewDocument()
{
    return new CFormwerkDoc(m_state);
}

QMdiSubWindow *CFormwerkDocTemplate::CreateNewFrame(platform::Document *document)
{
    auto *view = new CFormwerkView(m_state);
    auto *frame = new formwerk::CChildFrame(view);
    // The view joins the document's views after the frame wrapping it exists.
    document->AddView(view);
    return frame;
}

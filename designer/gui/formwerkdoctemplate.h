#pragma once
// The document template of forms (resource 129: menu and document string,
// document name "Template", filter "Template file (*.tp1)"): a CFormwerkDoc
// per form, a CChildFrame with a CFormwerkView per window.

#include "platform/gui/documenttemplate.h"

struct DesignerState;

class CFormwerkDocTemplate : public platform::DocumentTemplate
{
public:
    // `state` must outlive the template and its documents.
    explicit CFormwerkDocTemplate(DesignerState &state);

    platform::Document *CreateNewDocument() override;
    QMdiSubWindow *CreateNewFrame(platform::Document *document) override;

private:
    DesignerState &m_state;
};

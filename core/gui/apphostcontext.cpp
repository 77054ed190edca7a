/*
 * Answers the host context's calls from the document manager's active document and view, crossing
 * between the project interfaces and the framework classes by dynamic_cast.
 */
#include "core/gui/apphostcontext.h"

#include "core/projectdocument.h"
#include "platform/gui/document.h"
#include "platform/gui/documentmanager.h"

MarkedPositionsView::~MarkedPositionsView() = default;

CProjectDocument *CAppHostContext::GetActiveDocument()
{
    return dynamic_cast<CProjectDocument *>(m_documents.ActiveDocument());
}

bool CAppHostContext::GetMarkedPositions(QList<std::uint32_t> &indexes)
{
    // False when no view is active or the active view is not a project view; indexes is then left
    // unchanged.
    const auto *view = dynamic_cast<const MarkedPositionsView *>(m_documents.ActiveView());
    if (!view)
        return false;
    indexes = view->GetMarkedPositions();
    return true;
}

void CAppHostContext::SetModifiedFlag(CProjectDocument &document)
{
    // A project document that is not a framework document is skipped without notice.
    if (auto *d = dynamic_cast<platform::Document *>(&document))
        d->SetModifiedFlag();
}

void CAppHostContext::UpdateViewLists(CProjectDocument &document)
{
    if (auto *d = dynamic_cast<platform::Document *>(&document))
        d->UpdateAllViews();
}

#pragma once
// The host functions' view of the main window, through the document
// framework: the document and view of the current project window. A project
// document is a platform::Document that is also a CProjectDocument; a project
// view is a platform::View that is also a MarkedPositionsView.

#include "core/hostcontext.h"

namespace platform {
class DocumentManager;
}

// What a project view tells the host about its selection.
class MarkedPositionsView
{
public:
    virtual ~MarkedPositionsView();
    // The indexes of the positions whose rows are selected, in row order, each once.
    virtual QList<std::uint32_t> GetMarkedPositions() const = 0;
};

class CAppHostContext : public HostContext
{
public:
    // `documents` must outlive the context.
    explicit CAppHostContext(platform::DocumentManager &documents) : m_documents(documents) {}

    CProjectDocument *GetActiveDocument() override;
    bool GetMarkedPositions(QList<std::uint32_t> &indexes) override;
    void SetModifiedFlag(CProjectDocument &document) override;
    void UpdateViewLists(CProjectDocument &document) override;

private:
    platform::DocumentManager &m_documents;
};

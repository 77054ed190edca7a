/*
 * Builds documents and their first frame for one kind of document and keeps the list of that
 * kind's open documents. OpenDocumentFile runs a fixed order: make the document, register it, make
 * its frame, then the new or the open step; only after that succeeds is the frame shown and the
 * view given its initial update, and any failure goes through discard. Document and template point
 * at each other through m_template, which AddDocument sets and RemoveDocument and the destructor
 * clear.
 */
#include "platform/gui/documenttemplate.h"

#include "platform/gui/document.h"
#include "platform/gui/documentmanager.h"

#include <QFileInfo>
#include <QMdiSubWindow>

namespace platform {

DocumentTemplate::DocumentTemplate(int resourceId, const QString &docString)
    : m_resourceId(resourceId), m_docString(docString)
{
}

DocumentTemplate::~DocumentTemplate()
{
    // Documents still open lose their template; the manager closes them first.
    for (Document *document : m_documents)
        document->m_template = nullptr;
}

QString DocumentTemplate::GetDocString(DocStringIndex index) const
{
    // Fields are picked by position between line feeds, and a missing field gives an empty string:
    // in "A\nB\nC", docName (1) gives "B".
    return m_docString.section(u'\n', int(index), int(index));
}

void DocumentTemplate::AddDocument(Document *document)
{
    document->m_template = this;
    m_documents.append(document);
}

void DocumentTemplate::RemoveDocument(Document *document)
{
    if (m_documents.removeOne(document))
        document->m_template = nullptr;
}

void DocumentTemplate::SetDefaultTitle(Document *document) const
{
    QString name = GetDocString(docName);
    if (name.isEmpty())
        name = QStringLiteral("Untitled");
    // The number is one more than the count of untitled documents already made, so the first is
    // "Project1"; the count rises only after OnNewDocument succeeds, so a failed new document
    // leaves its number free.
    document->SetTitle(name + QString::number(m_untitledCount + 1));
}

void DocumentTemplate::discard(Document *document, QMdiSubWindow *frame)
{
    // Not yet shown: the frame goes without asking and takes its view along.
    document->m_closing = true;
    // It leaves the list before it is deleted, so no later lookup finds it.
    RemoveDocument(document);
    delete frame;
    delete document;
}

Document *DocumentTemplate::OpenDocumentFile(const QString &path)
{
    Document *document = CreateNewDocument();
    if (!document)
        return nullptr;
    AddDocument(document);
    QMdiSubWindow *frame = CreateNewFrame(document);
    if (!frame) {
        // Without a frame only the document is discarded.
        discard(document, nullptr);
        return nullptr;
    }
    document->AddFrame(frame);
    if (path.isEmpty()) {
        SetDefaultTitle(document);
        if (!document->OnNewDocument()) {
            discard(document, frame);
            return nullptr;
        }
        ++m_untitledCount;
    } else {
        if (!document->OnOpenDocument(path)) {
            discard(document, frame);
            return nullptr;
        }
        // The path is set only after a successful read, with addToRecent false because the manager
        // adds it to the list itself.
        document->SetPathName(path, false);
    }
    if (m_manager)
        m_manager->ShowFrame(frame);
    else
        frame->show();
    if (View *view = viewOfFrame(frame))
        view->OnInitialUpdate();
    return document;
}

Document *DocumentTemplate::FindDocument(const QString &path) const
{
    // The path is made absolute before comparing, so relative and absolute forms match; untitled
    // documents have no path and never match, and the comparison is exact.
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (Document *document : m_documents)
        if (!document->GetPathName().isEmpty() && document->GetPathName() == wanted)
            return document;
    return nullptr;
}

bool DocumentTemplate::SaveAllModified()
{
    // The loop runs over a copy because saving can close documents; the contains check skips any
    // that left the list meanwhile, and the first cancel stops it.
    const QList<Document *> documents = m_documents;
    for (Document *document : documents)
        if (m_documents.contains(document) && !document->SaveModified())
            return false;
    return true;
}

void DocumentTemplate::CloseAllDocuments()
{
    // A copy, as each close may change the list.
    const QList<Document *> documents = m_documents;
    for (Document *document : documents)
        document->OnCloseDocument();
}

}  // namespace platform

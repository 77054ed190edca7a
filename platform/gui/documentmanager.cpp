/*
 * Routes the application's new, open, new-window and recent-file commands to its document
 * templates and to the main window's MDI area. OpenDocumentFile first asks every template's
 * FindDocument whether the path is already open, and only then lets the first template make a
 * document; the recent-file list learns only of documents that opened. The area's current frame is
 * the key for ActiveDocument and ActiveView: the document is found by scanning every template's
 * documents for that frame, and the view by searching the frame's widgets. Frames made by a
 * template or by OnWindowNew reach the area through ShowFrame.
 */
#include "platform/gui/documentmanager.h"

#include "platform/gui/document.h"
#include "platform/gui/documenttemplate.h"
#include "platform/gui/filedialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace platform {

DocumentManager::DocumentManager() = default;

DocumentManager::~DocumentManager()
{
    for (const auto &t : m_templates) {
        // Closing deletes later; here the documents must go now.
        const QList<Document *> documents = t->GetDocuments();
        // CloseAllDocuments only schedules deletion, so the documents are copied out first and
        // deleted from the copy before the templates themselves are destroyed.
        t->CloseAllDocuments();
        for (Document *d : documents)
            delete d;
    }
}

void DocumentManager::AddDocTemplate(std::unique_ptr<DocumentTemplate> docTemplate)
{
    // The template needs its manager to show the frames it makes; without one it shows them as
    // plain top-level windows.
    docTemplate->m_manager = this;
    m_templates.push_back(std::move(docTemplate));
}

void DocumentManager::OnFileNew()
{
    // A new document always comes from the first template added; an empty path tells it to make an
    // untitled one.
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(QString());
}

void DocumentManager::OnFileOpen()
{
    // No template is passed, so the filters of every template are listed; a cancelled dialog
    // yields nothing and nothing opens.
    if (const std::optional<QString> fileName =
            DoPromptFileName(QString(), FrameworkText::OpenFileCaption, true, nullptr))
        OpenDocumentFile(*fileName);
}

void DocumentManager::OnWindowNew()
{
    Document *document = ActiveDocument();
    if (!document || !document->GetDocTemplate())
        return;
    // The template makes a second frame and view on the same document; the frame is registered
    // with the document before it is shown, and its view gets its initial update only after
    // showing.
    if (QMdiSubWindow *frame = document->GetDocTemplate()->CreateNewFrame(document)) {
        document->AddFrame(frame);
        ShowFrame(frame);
        if (View *view = viewOfFrame(frame))
            view->OnInitialUpdate();
    }
}

void DocumentManager::OnOpenRecentFile(int index)
{
    const QStringList &entries = m_recent.Entries();
    // An index outside the list is ignored.
    if (index < 0 || index >= entries.size())
        return;
    // A file that no longer opens leaves the list, so the menu stops offering it: with entries A,
    // B, C and index 1 failing, B is removed.
    if (!OpenDocumentFile(entries[index]))
        m_recent.Remove(index);
}

Document *DocumentManager::OpenDocumentFile(const QString &path)
{
    // Every template is searched, not only the first, and an open file's first frame is activated
    // instead of opening a second copy; the recent list stays as it is.
    for (const auto &t : m_templates)
        if (Document *open = t->FindDocument(path)) {
            const QList<QMdiSubWindow *> frames = open->GetFrames();
            if (!frames.isEmpty() && m_area)
                m_area->setActiveSubWindow(frames.front());
            return open;
        }
    if (m_templates.empty())
        return nullptr;
    Document *document = m_templates.front()->OpenDocumentFile(path);
    // The template set the path with addToRecent false, so the list is updated only here, with the
    // path as the document stored it.
    if (document)
        m_recent.Add(document->GetPathName());
    return document;
}

std::optional<QString> DocumentManager::DoPromptFileName(const QString &proposal, FrameworkText caption, bool open,
                                                         const DocumentTemplate *docTemplate)
{
    QStringList filters;
    QString extension;
    // With a template given only its filter name and extension count; otherwise every template's.
    // The save dialog's suffix is the first non-empty extension found.
    for (const auto &t : m_templates) {
        if (docTemplate && t.get() != docTemplate)
            continue;
        const QString name = t->GetDocString(DocumentTemplate::filterName);
        if (!name.isEmpty())
            filters.append(name);
        if (extension.isEmpty())
            extension = t->GetDocString(DocumentTemplate::filterExt);
    }
    const QString all = String(FrameworkText::AllFilesFilter);
    // The "all files" filter comes last; without a string lookup it is empty and left out.
    if (!all.isEmpty())
        filters.append(all);
    const QString filter = filters.join(QStringLiteral(";;"));
    QWidget *parent = m_area ? m_area->window() : nullptr;
    // The open dialog starts in the current folder and ignores `proposal`. A leading dot is cut
    // from the extension: ".spr" gives the suffix "spr".
    QString chosen = open ? fileDialogs().getOpenFileName(parent, String(caption), QDir::currentPath(), filter)
                          : fileDialogs().getSaveFileName(parent, String(caption), proposal, filter,
                                                          extension.mid(extension.startsWith(u'.') ? 1 : 0));
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

bool DocumentManager::SaveAllModified()
{
    for (const auto &t : m_templates)
        if (!t->SaveAllModified())
            return false;
    return true;
}

void DocumentManager::CloseAllDocuments()
{
    for (const auto &t : m_templates)
        t->CloseAllDocuments();
}

std::vector<Document *> DocumentManager::Documents() const
{
    std::vector<Document *> all;
    for (const auto &t : m_templates)
        for (Document *d : t->GetDocuments())
            all.push_back(d);
    return all;
}

QMdiSubWindow *DocumentManager::ActiveFrame() const
{
    return m_area ? m_area->currentSubWindow() : nullptr;
}

Document *DocumentManager::ActiveDocument() const
{
    QMdiSubWindow *frame = ActiveFrame();
    if (!frame)
        return nullptr;
    // Each document of every template is checked; the first whose frames hold the current frame is
    // returned.
    for (Document *d : Documents())
        if (d->GetFrames().contains(frame))
            return d;
    return nullptr;
}

View *DocumentManager::ActiveView() const
{
    return viewOfFrame(ActiveFrame());
}

void DocumentManager::ShowFrame(QMdiSubWindow *frame)
{
    // The frame deletes itself when it is closed.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    if (m_area) {
        // A frame that chose no size of its own gets three quarters of the
        // area, as a new child window does; its icon is the main window's.
        if (!frame->testAttribute(Qt::WA_Resized))
            frame->resize(m_area->viewport()->size() * 3 / 4);
        if (!frame->testAttribute(Qt::WA_SetWindowIcon))
            frame->setWindowIcon(m_area->window()->windowIcon());
        // It is added to the area before it is shown, so it appears as a child window, then made
        // current so ActiveDocument finds its document.
        m_area->addSubWindow(frame);
        frame->show();
        m_area->setActiveSubWindow(frame);
    } else {
        // Without an area the frame shows as a top-level window.
        frame->show();
    }
}

View *viewOfFrame(const QMdiSubWindow *frame)
{
    // A frame without a widget has no view.
    if (!frame || !frame->widget())
        return nullptr;
    // The frame's own widget wins; otherwise the first View among its descendants, in
    // findChildren's order, is taken, and null when there is none.
    if (auto *view = dynamic_cast<View *>(frame->widget()))
        return view;
    for (QWidget *w : frame->widget()->findChildren<QWidget *>())
        if (auto *view = dynamic_cast<View *>(w))
            return view;
    return nullptr;
}

}  // namespace platform

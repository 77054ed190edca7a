/*
 * Links documents with their views, their MDI frames and their template, and drives the new, open,
 * save and close steps. A document watches each frame for Close so it can ask about saving, and it
 * closes itself when its last frame goes. Closing hides the frames and schedules their deletion,
 * then the document's own; m_closing keeps these steps from running twice. Views and the document
 * clear each other's pointers when either is destroyed.
 */
#include "platform/gui/document.h"

#include "platform/gui/documentmanager.h"
#include "platform/gui/documenttemplate.h"
#include "platform/prompt.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QRegularExpression>

namespace platform {

View::View() = default;

View::~View()
{
    if (m_document)
        m_document->RemoveView(this);
}

void View::OnInitialUpdate()
{
    OnUpdate();
}

void View::OnUpdate() {}

Document::Document() = default;

Document::~Document()
{
    // Each view's pointer back to the document is cleared, so its destructor does not call into
    // the destroyed document.
    for (View *view : m_views)
        view->m_document = nullptr;
    if (m_template)
        m_template->RemoveDocument(this);
}

void Document::SetTitle(const QString &title)
{
    m_title = title;
    updateFrameTitles();
    emit titleChanged();
}

void Document::SetPathName(const QString &path, bool addToRecent)
{
    const QFileInfo info(path);
    // Stored as an absolute path; the title becomes the file name alone.
    m_pathName = info.absoluteFilePath();
    SetTitle(info.fileName());
    if (addToRecent && m_template && m_template->GetManager())
        m_template->GetManager()->RecentFiles().Add(m_pathName);
}

void Document::SetModifiedFlag(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

void Document::AddView(View *view)
{
    if (!view || view->m_document == this)
        return;
    // A view belongs to one document at a time and leaves its old one first.
    if (view->m_document)
        view->m_document->RemoveView(view);
    view->m_document = this;
    m_views.append(view);
}

void Document::RemoveView(View *view)
{
    if (view && view->m_document == this) {
        view->m_document = nullptr;
        m_views.removeOne(view);
    }
}

void Document::UpdateAllViews(View *sender)
{
    // A copy: a view may close while it updates.
    const QList<View *> views = m_views;
    for (View *view : views)
        if (view != sender && m_views.contains(view))
            view->OnUpdate();
}

void Document::AddFrame(QMdiSubWindow *frame)
{
    if (!frame || m_frames.contains(frame))
        return;
    m_frames.append(frame);
    // The filter lets eventFilter veto or take over the frame's Close.
    frame->installEventFilter(this);
    connect(frame, &QObject::destroyed, this, &Document::frameGone);
    updateFrameTitles();
}

QList<QMdiSubWindow *> Document::GetFrames() const
{
    return m_frames;
}

void Document::frameGone(QObject *frame)
{
    // Only compared: the frame is half destroyed.
    m_frames.removeIf([frame](QMdiSubWindow *f) { return static_cast<QObject *>(f) == frame; });
    // The last frame gone closes the document, unless a close is already under way.
    if (m_frames.isEmpty() && !m_closing)
        OnCloseDocument();
    else
        updateFrameTitles();
}

void Document::updateFrameTitles()
{
    // One frame shows the bare title. With two frames, they read "Report:1" and "Report:2".
    const QList<QMdiSubWindow *> frames = GetFrames();
    for (qsizetype i = 0; i < frames.size(); ++i)
        frames[i]->setWindowTitle(frames.size() == 1 ? m_title : m_title + u':' + QString::number(i + 1));
}

bool Document::OnNewDocument()
{
    DeleteContents();
    m_pathName.clear();
    SetModifiedFlag(false);
    return true;
}

bool Document::OnOpenDocument(const QString &)
{
    DeleteContents();
    SetModifiedFlag(false);
    return true;
}

bool Document::OnSaveDocument(const QString &)
{
    SetModifiedFlag(false);
    return true;
}

void Document::DeleteContents() {}

void Document::OnCloseDocument()
{
    if (m_closing)
        return;
    // Set first, so the frames' Close and destroyed handling does not start a second close.
    m_closing = true;
    for (QMdiSubWindow *frame : GetFrames()) {
        frame->removeEventFilter(this);
        frame->hide();
        frame->deleteLater();
    }
    DeleteContents();
    if (m_template)
        m_template->RemoveDocument(this);
    deleteLater();
}

bool Document::SaveModified()
{
    if (!IsModified())
        return true;
    // An unsaved document is named by its title, a saved one by its file name. The name replaces
    // each "%1" in the question.
    QString name = m_pathName.isEmpty() ? m_title : QFileInfo(m_pathName).fileName();
    QString text = m_template && m_template->GetManager() ? m_template->GetManager()->String(FrameworkText::AskToSave)
                                                          : QStringLiteral("%1");
    text.replace(QStringLiteral("%1"), name);
    switch (askQuestion(text, PromptButtons::YesNoCancel)) {
    // Yes returns whatever the save returns, so a cancelled or failed save keeps the document
    // open.
    case AnswerYes: return DoFileSave();
    case AnswerNo: return true;
    default: return false;
    }
}

bool Document::DoSave(const QString &path, bool replace)
{
    QString newName = path;
    if (newName.isEmpty()) {
        newName = m_pathName;
        // Save As of a document without a path suggests its title: "Report:2" becomes "Report"
        // plus the template's filter extension.
        if (replace && newName.isEmpty() && m_template) {
            newName = m_title;
            // A title is no path: cut it at the first character a path would read.
            const qsizetype bad = newName.indexOf(QRegularExpression(QStringLiteral("[:/\\\\]")));
            if (bad >= 0)
                newName.truncate(bad);
            newName += m_template->GetDocString(DocumentTemplate::filterExt);
        }
        DocumentManager *manager = m_template ? m_template->GetManager() : nullptr;
        const std::optional<QString> chosen =
            manager ? manager->DoPromptFileName(newName, FrameworkText::SaveFileCaption, false, m_template)
                    : std::nullopt;
        // With no manager, or a cancelled prompt, the save ends with false.
        if (!chosen)
            return false;
        newName = *chosen;
    }
    // The program writes through a temporary file, so a failed save leaves
    // no new file behind and an existing one as it was: nothing to delete.
    if (!OnSaveDocument(newName))
        return false;
    // Only a replacing save takes the new name and adds it to the recent files.
    if (replace)
        SetPathName(newName);
    return true;
}

bool Document::DoFileSave()
{
    if (m_pathName.isEmpty())
        return DoSave(QString());
    const QFileInfo info(m_pathName);
    // A read-only existing file goes through the prompt, as a document without a path does.
    if (info.exists() && !info.isWritable())
        return DoSave(QString());
    return DoSave(m_pathName);
}

bool Document::CanCloseFrame(QMdiSubWindow *frame)
{
    const QList<QMdiSubWindow *> frames = GetFrames();
    // Closing one of several frames, or a frame not in the list, needs no question.
    if (frames.size() > 1 || !frames.contains(frame))
        return true;
    return SaveModified();
}

bool Document::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close && !m_closing) {
        auto *frame = qobject_cast<QMdiSubWindow *>(watched);
        if (frame && m_frames.contains(frame)) {
            if (!CanCloseFrame(frame)) {
                event->ignore();
                return true;
            }
            // The last frame closes the whole document. When other frames are left, the event goes
            // on and this frame closes alone.
            if (GetFrames().size() == 1) {
                OnCloseDocument();
                event->ignore();  // OnCloseDocument hides and deletes the frame
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace platform

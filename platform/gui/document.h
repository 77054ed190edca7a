#pragma once
// Our small document/view framework for the multi-document main window.
//
// A Document holds the data of one file with its path, title and modified
// flag. Its views are widgets (classes deriving from QWidget and View) that
// show it, each inside a child frame, a QMdiSubWindow in the main window's
// QMdiArea; a document may have several frames. A DocumentTemplate makes
// documents and frames; the DocumentManager runs new, open, save, close and
// the recent-file list. Closing a document's last frame asks to save a
// modified document, then closes and deletes the document.
//
// Documents, frames and views are deleted later (deleteLater), never inside
// the event that closes them.

#include "platform/gui/commandmap.h"

#include <QList>
#include <QObject>
#include <QString>

class QMdiSubWindow;

namespace platform {

class Document;
class DocumentTemplate;

// A widget that shows a document. The document does not own its views; a
// view detaches itself when it is destroyed.
class View
{
public:
    View();
    virtual ~View();
    View(const View &) = delete;
    View &operator=(const View &) = delete;

    Document *GetDocument() const { return m_document; }
    // Once, when its frame is first shown; the default calls OnUpdate.
    virtual void OnInitialUpdate();
    // The document changed: show it anew.
    virtual void OnUpdate();
    // The view's commands, routed before its document's.
    CommandMap &Commands() { return m_commands; }
    const CommandMap &Commands() const { return m_commands; }

private:
    friend class Document;
    Document *m_document = nullptr;
    CommandMap m_commands;
};

class Document : public QObject
{
    Q_OBJECT
public:
    Document();
    ~Document() override;

    DocumentTemplate *GetDocTemplate() const { return m_template; }

    const QString &GetTitle() const { return m_title; }
    // Also the caption of its frames ("title:1", "title:2" when there are several).
    virtual void SetTitle(const QString &title);
    const QString &GetPathName() const { return m_pathName; }
    // The absolute path; the title becomes the file name. With `addToRecent`
    // the path goes to the front of the recent-file list.
    virtual void SetPathName(const QString &path, bool addToRecent = true);

    virtual bool IsModified() const { return m_modified; }
    virtual void SetModifiedFlag(bool modified = true);

    void AddView(View *view);
    void RemoveView(View *view);
    const QList<View *> &GetViews() const { return m_views; }
    // OnUpdate of every view but `sender`, in the order they were added.
    void UpdateAllViews(View *sender = nullptr);

    void AddFrame(QMdiSubWindow *frame);
    QList<QMdiSubWindow *> GetFrames() const;

    CommandMap &Commands() { return m_commands; }
    const CommandMap &Commands() const { return m_commands; }

    // Steps the framework runs; programs override them to make, read and
    // write their data and call the base first (new, open) or last (save).
    // The base: DeleteContents, no path, not modified; true.
    virtual bool OnNewDocument();
    // The base: DeleteContents, not modified; true. The program reads the file.
    virtual bool OnOpenDocument(const QString &path);
    // The base: not modified; true. The program writes the file, reports a
    // failure itself and then returns false.
    virtual bool OnSaveDocument(const QString &path);
    virtual void DeleteContents();
    // Closes every frame and deletes the document later, without asking.
    virtual void OnCloseDocument();

    // A modified document asks "Änderungen in %1 speichern?": Yes saves,
    // No discards. False when the user cancels or the save fails.
    virtual bool SaveModified();
    // The save sequence: without a path the save dialog asks for one (Save
    // As, and the first save); then OnSaveDocument. With `replace` the
    // document takes the new path. False when cancelled or failed.
    virtual bool DoSave(const QString &path, bool replace = true);
    // Save: to its path when it has one that can be written, else Save As.
    bool DoFileSave();
    // Whether the frame may close: when it is the last one, SaveModified.
    virtual bool CanCloseFrame(QMdiSubWindow *frame);

signals:
    void titleChanged();
    void modifiedChanged(bool modified);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class DocumentTemplate;
    void updateFrameTitles();
    void frameGone(QObject *frame);

    DocumentTemplate *m_template = nullptr;
    QString m_title;
    QString m_pathName;
    bool m_modified = false;
    bool m_closing = false;
    QList<View *> m_views;
    QList<QMdiSubWindow *> m_frames;  // each removed when it is destroyed
    CommandMap m_commands;
};

}  // namespace platform

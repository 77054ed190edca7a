#pragma once
// The application's side of the document framework: its document templates,
// the new and open commands, the recent-file list, saving and closing all
// documents, and the documents and views of the main window's child frames.

#include "platform/gui/recentfilelist.h"

#include <QMdiArea>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QMdiSubWindow;

namespace platform {

class Document;
class DocumentTemplate;
class View;

// The texts of the framework; the program finds them in its string table
// (see DocumentManager::SetStringLookup).
enum class FrameworkText {
    OpenFileCaption,  // caption of the open dialog
    SaveFileCaption,  // caption of the save dialog
    AllFilesFilter,   // "all files" filter
    AskToSave,        // "%1" is the document's title
};

class DocumentManager : public QObject
{
    Q_OBJECT
public:
    DocumentManager();
    ~DocumentManager() override;  // closes every document and deletes the templates

    void AddDocTemplate(std::unique_ptr<DocumentTemplate> docTemplate);
    const std::vector<std::unique_ptr<DocumentTemplate>> &Templates() const { return m_templates; }

    // The area that holds the child frames; frames are added to it when shown.
    void SetMdiArea(QMdiArea *area) { m_area = area; }
    QMdiArea *MdiArea() const { return m_area; }

    // The framework's texts; without a lookup they are empty.
    void SetStringLookup(std::function<QString(FrameworkText)> lookup) { m_strings = std::move(lookup); }
    QString String(FrameworkText text) const { return m_strings ? m_strings(text) : QString(); }

    RecentFileList &RecentFiles() { return m_recent; }
    const RecentFileList &RecentFiles() const { return m_recent; }

    // New: a document of the first template. Nothing without a template.
    void OnFileNew();
    // Open: the open dialog in the current folder, then OpenDocumentFile.
    void OnFileOpen();
    // Another frame on the current document ("Neues Fenster"); nothing without one.
    void OnWindowNew();
    // Entry `index` of the recent-file list; an entry that fails to open is removed.
    void OnOpenRecentFile(int index);
    // A file already open activates its frame; else the first template
    // opens it, and it goes to the front of the recent-file list. Null when
    // it failed or there is no template.
    Document *OpenDocumentFile(const QString &path);

    // The open or save dialog with the templates' filters, `proposal` the
    // name the save dialog starts with. The chosen file; nothing when cancelled.
    std::optional<QString> DoPromptFileName(const QString &proposal, FrameworkText caption, bool open,
                                            const DocumentTemplate *docTemplate);

    bool SaveAllModified();
    void CloseAllDocuments();
    std::vector<Document *> Documents() const;

    // The frame, document and view current in the area; null when none.
    QMdiSubWindow *ActiveFrame() const;
    Document *ActiveDocument() const;
    View *ActiveView() const;

    // Shows a new frame in the area and makes it current (the template calls it).
    void ShowFrame(QMdiSubWindow *frame);

private:
    std::vector<std::unique_ptr<DocumentTemplate>> m_templates;
    QPointer<QMdiArea> m_area;
    std::function<QString(FrameworkText)> m_strings;
    RecentFileList m_recent;
};

// The view a frame shows: its widget or the first descendant that is a View.
View *viewOfFrame(const QMdiSubWindow *frame);

}  // namespace platform

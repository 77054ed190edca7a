#pragma once
// One kind of document: how to make a document and a child frame for it, the
// menu shown while such a document is active, and the document string that
// names it (window title, document name, name of a new document, file filter,
// extension, file type id and name, separated by line feeds).
//
// A program derives from it and supplies CreateNewDocument and CreateNewFrame.

#include <QList>
#include <QString>

class QMdiSubWindow;

namespace platform {

class Document;
class DocumentManager;

class DocumentTemplate
{
public:
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    // `resourceId` is the id of the menu and of the document string.
    DocumentTemplate(int resourceId, const QString &docString);
    virtual ~DocumentTemplate();
    DocumentTemplate(const DocumentTemplate &) = delete;
    DocumentTemplate &operator=(const DocumentTemplate &) = delete;

    int GetResourceId() const { return m_resourceId; }
    QString GetDocString(DocStringIndex index) const;
    DocumentManager *GetManager() const { return m_manager; }
    const QList<Document *> &GetDocuments() const { return m_documents; }

    // A new, empty document; null when it cannot be made.
    virtual Document *CreateNewDocument() = 0;
    // A child frame that shows `document` (its view made and added to the
    // document), not yet shown; null when it cannot be made.
    virtual QMdiSubWindow *CreateNewFrame(Document *document) = 0;

    // An empty path makes a new document: it is titled with the document name
    // and the next number ("Project1", "Project2", ...) and OnNewDocument
    // runs. A path opens that file (OnOpenDocument, then SetPathName). The
    // frame is shown only when that succeeded; otherwise document and frame
    // are discarded, no number is used up, and the result is null.
    virtual Document *OpenDocumentFile(const QString &path);
    void SetDefaultTitle(Document *document) const;

    // The open document with this path; null when none.
    Document *FindDocument(const QString &path) const;
    // Every modified document asks to be saved; false when one was cancelled.
    bool SaveAllModified();
    // Closes every document without asking.
    void CloseAllDocuments();

private:
    friend class Document;
    friend class DocumentManager;
    void AddDocument(Document *document);
    void RemoveDocument(Document *document);
    void discard(Document *document, QMdiSubWindow *frame);

    int m_resourceId;
    QString m_docString;
    DocumentManager *m_manager = nullptr;
    QList<Document *> m_documents;
    int m_untitledCount = 0;
};

}  // namespace platform

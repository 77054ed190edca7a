#pragma once
// What the host functions need of the main program's windows: the active
// project window's document and marked rows, the documents' modified flag and
// their views. The program implements it over its frame and views; tests
// implement it without a window.

#include <QList>

#include <cstdint>

class CProjectDocument;

class HostContext
{
public:
    virtual ~HostContext();

    // The document of the main window's active project window; null when no
    // project window is active.
    virtual CProjectDocument *GetActiveDocument() = 0;
    // The indexes of the positions whose rows are selected in the active
    // project window, in row order, each once; false when the active view is
    // not a project view (or there is none).
    virtual bool GetMarkedPositions(QList<std::uint32_t> &indexes) = 0;
    // Marks the document modified, so that closing it asks to save.
    virtual void SetModifiedFlag(CProjectDocument &document) = 0;
    // Refills the positions list of every view of the document.
    virtual void UpdateViewLists(CProjectDocument &document) = 0;
};

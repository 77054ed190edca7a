#pragma once
// "1. Edit columns": the work-area columns from left to right with their
// type and width. Add, Insert, Replace and Delete change the form's column
// list at once; after each change (and on opening) the positions are
// recomputed and the list refilled. Autosize columns of no width, or more
// than one, are reported and kept.

#include "core/formlayout.h"
#include "designer/gui/formwerkdialog.h"

#include <vector>

class CColorListCtrl;

class CDlgWorkareaColumns : public CFormwerkPage
{
    Q_OBJECT
public:
    // `columns` must outlive the page; `workAreaWidth` is the first page's, in tenths of a millimetre.
    CDlgWorkareaColumns(std::vector<WorkAreaColumn> &columns, int workAreaWidth, QWidget *parent = nullptr);

private:
    void recomputeAndRefill();
    WorkAreaColumn newColumn() const;
    // The column whose line holds the selection mark; -1 when none.
    int markedColumn() const;
    CColorListCtrl *list() const;

    std::vector<WorkAreaColumn> &m_columns;
    int m_workAreaWidth;
};

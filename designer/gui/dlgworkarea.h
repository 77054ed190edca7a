#pragma once
// "Workarea": the work-area columns and the row layouts on two tabs. The
// pages change the form's lists themselves (columns at once, rows on Save);
// the dialog has no OK or Cancel and is closed with its close box or Esc.

#include "core/formlayout.h"
#include "designer/gui/formwerkdialog.h"

#include <vector>

class CDlgWorkareaColumns;
class CDlgWorkareaRows;
class QTabWidget;

class CDlgWorkarea : public CFormwerkDialog
{
    Q_OBJECT
public:
    // The lists and the font must outlive the dialog; `workAreaWidth` is the
    // first page's work-area width in tenths of a millimetre.
    CDlgWorkarea(std::vector<WorkAreaColumn> &columns, std::vector<RowLayout> &rows, int workAreaWidth,
                 const LogFont &defaultFont, QWidget *parent = nullptr);

    QTabWidget *Tabs() const { return m_tabs; }
    CDlgWorkareaColumns *ColumnsPage() const { return m_columns; }
    CDlgWorkareaRows *RowsPage() const { return m_rows; }

private:
    QTabWidget *m_tabs;
    CDlgWorkareaColumns *m_columns;
    CDlgWorkareaRows *m_rows;
};

/*
 * Places the columns page and the rows page in a tab widget inside the template's tab area. Both
 * pages get the same column list, so the rows page checks against the columns as the columns page
 * leaves them.
 */
#include "designer/gui/dlgworkarea.h"

#include "designer/designertext.h"
#include "designer/gui/dlgworkareacolumns.h"
#include "designer/gui/dlgworkarearows.h"
#include "designer/gui/resourceids.h"

#include <QTabWidget>
#include <QVBoxLayout>

CDlgWorkarea::CDlgWorkarea(std::vector<WorkAreaColumn> &columns, std::vector<RowLayout> &rows, int workAreaWidth,
                           const LogFont &defaultFont, QWidget *parent)
    : CFormwerkDialog(formwerkid::IDD_WORKAREA, parent),
      m_tabs(new QTabWidget),
      m_columns(new CDlgWorkareaColumns(columns, workAreaWidth)),
      m_rows(new CDlgWorkareaRows(rows, columns, defaultFont))
{
    QWidget *area = control(formwerkid::IDC_WORKAREA_TABS);
    // Without the tab area in the template, the tabs fill the dialog itself.
    auto *layout = new QVBoxLayout(area ? area : this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
    m_tabs->addTab(m_columns, DesignerText(u"1. Edit columns"));
    m_tabs->addTab(m_rows, DesignerText(u"2. Edit rows"));
    m_tabs->setCurrentIndex(0);
    // The pages keep their template size; the dialog grows to hold them with the tab bar.
    if (area) {
        area->setMinimumSize(m_tabs->sizeHint());
        const QSize needed = area->minimumSize().expandedTo(area->size());
        area->resize(needed);
        // The size is then fixed, so the dialog cannot shrink below the pages.
        setFixedSize(size().expandedTo(needed));
    }
}

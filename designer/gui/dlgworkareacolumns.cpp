/*
 * Edits the form's column list in place. Each button builds a column from the type box and width
 * field and changes the list at the marked line or at its end. It then recomputes the positions,
 * reports empty and surplus autosize columns, and refills the list and the rest line. The
 * constructor does this once too, so opening the page already rewrites the columns' edges.
 */
#include "designer/gui/dlgworkareacolumns.h"

#include "designer/columnlayout.h"
#include "designer/designertext.h"
#include "designer/gui/resourceids.h"
#include "platform/gui/colorlistctrl.h"
#include "platform/prompt.h"

#include <QComboBox>

#include <algorithm>

CDlgWorkareaColumns::CDlgWorkareaColumns(std::vector<WorkAreaColumn> &columns, int workAreaWidth, QWidget *parent)
    : CFormwerkPage(formwerkid::IDD_WORKAREA_COLUMNS, parent), m_columns(columns), m_workAreaWidth(workAreaWidth)
{
    if (CColorListCtrl *l = list()) {
        l->InsertColumn(0, DesignerText(u"No"), 40);
        l->InsertColumn(1, DesignerText(u"Type"), 140);
        l->InsertColumn(2, DesignerText(u"Width"), 100);
        l->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    if (auto *type = qobject_cast<QComboBox *>(platform::findControl(this, formwerkid::IDC_COLUMN_TYPE))) {
        // The box's index is passed as the column type: 0 fixed, 1 autosize.
        type->addItems({DesignerText(u"Column fixed (enter width in mm"),
                        DesignerText(u"Column autosize (only for one setable!)")});
        type->setCurrentIndex(0);
    }
    OnButton(formwerkid::IDC_ADD, [this] {
        m_columns.push_back(newColumn());
        recomputeAndRefill();
    });
    OnButton(formwerkid::IDC_INSERT, [this] {
        const int marked = markedColumn();
        if (marked < 0)
            return;
        // The new column goes before the marked one.
        m_columns.insert(m_columns.begin() + marked, newColumn());
        recomputeAndRefill();
    });
    OnButton(formwerkid::IDC_REPLACE, [this] {
        const int marked = markedColumn();
        if (marked < 0)
            return;
        m_columns[std::size_t(marked)] = newColumn();
        recomputeAndRefill();
    });
    OnButton(formwerkid::IDC_DELETE, [this] {
        const int marked = markedColumn();
        if (marked < 0)
            return;
        m_columns.erase(m_columns.begin() + marked);
        recomputeAndRefill();
    });
    recomputeAndRefill();
}

CColorListCtrl *CDlgWorkareaColumns::list() const
{
    return qobject_cast<CColorListCtrl *>(platform::findControl(this, formwerkid::IDC_COLUMN_LIST));
}

WorkAreaColumn CDlgWorkareaColumns::newColumn() const
{
    auto *type = qobject_cast<QComboBox *>(platform::findControl(this, formwerkid::IDC_COLUMN_TYPE));
    // No selection in the box (-1) gives a fixed column.
    return ColumnLayout::NewColumn(type ? std::max(0, type->currentIndex()) : 0,
                                   ItemText(formwerkid::IDC_COLUMN_WIDTH));
}

int CDlgWorkareaColumns::markedColumn() const
{
    CColorListCtrl *l = list();
    if (!l || !l->currentItem() || !l->currentItem()->isSelected())
        return -1;
    const int row = l->indexOfTopLevelItem(l->currentItem());
    // A line past the last column counts as no mark.
    return row < int(m_columns.size()) ? row : -1;
}

void CDlgWorkareaColumns::recomputeAndRefill()
{
    const int emptyAutosize = ColumnLayout::Recompute(m_columns, m_workAreaWidth);
    // One message for each autosize column left with no width.
    for (int i = 0; i < emptyAutosize; ++i)
        platform::showMessage(DesignerText(u"Column autosize width is 0"), platform::PromptIcon::Warning);

    const ColumnList listing = ColumnLayout::List(m_columns, m_workAreaWidth);
    // Three autosize columns give two messages.
    for (int i = 0; i < listing.SurplusAutosize; ++i)
        platform::showMessage(DesignerText(u"Only one 'Column autosize' setable!"), platform::PromptIcon::Warning);
    if (CColorListCtrl *l = list()) {
        // The list is rebuilt from scratch, so the mark must be set again before the next Insert,
        // Replace or Delete.
        l->DeleteAllItems();
        for (const ColumnListRow &row : listing.Rows) {
            const int at = l->InsertItem(l->GetItemCount(), row.Number);
            l->SetItemText(at, 1, row.Type);
            l->SetItemText(at, 2, row.Width);
        }
    }
    SetItemText(formwerkid::IDC_REST_WIDTH, listing.RestWidth);
}

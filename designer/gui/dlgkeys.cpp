/*
 * Lists the placeholder keys by description; OK or a double-click takes the selected line's key
 * into Result.
 */
#include "designer/gui/dlgkeys.h"

#include "designer/gui/resourceids.h"

#include <QListWidget>

CDlgKeys::CDlgKeys(QWidget *parent) : CFormwerkDialog(formwerkid::IDD_KEYS, parent), m_entries(PlaceholderKeys())
{
    if (auto *list = control<QListWidget>(formwerkid::IDC_KEY_LIST)) {
        for (const KeyEntry &entry : m_entries)
            list->addItem(entry.Description);
        connect(list, &QListWidget::itemDoubleClicked, this, &CDlgKeys::accept);
    }
}

void CDlgKeys::accept()
{
    auto *list = control<QListWidget>(formwerkid::IDC_KEY_LIST);
    // A current line that is not selected counts as none, and the dialog then stays open.
    const int row = list && list->currentItem() && list->currentItem()->isSelected() ? list->currentRow() : -1;
    if (row < 0 || row >= int(m_entries.size()))
        return;
    Result = m_entries[std::size_t(row)].Key;
    CFormwerkDialog::accept();
}

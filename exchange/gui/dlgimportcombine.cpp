/*
 * Shows the rooms' import rows and merges selected device lines into combinations. FillList
 * rebuilds m_rows from m_rooms through CRaumplanerImport::BuildRows after each change, so list row
 * r always stands for m_rows[r]. OnMerge turns the selection into row references and asks
 * CDlgImportCreateCombination for the types and quantity. It then merges into m_rooms, the
 * caller's vector. accept writes those rooms through the host before the dialog closes.
 */
#include "exchange/gui/dlgimportcombine.h"

#include "exchange/gui/dlgimportcreatecombination.h"
#include "exchange/gui/resources/exportids.h"

#include "platform/gui/colorlistctrl.h"

#include <QAbstractButton>
#include <QFont>

#include <algorithm>

CDlgImportCombine::CDlgImportCombine(const ExportEnvironment &env, const CImportElektroplusSettings &settings,
                                     std::vector<RaumplanerRoom> &rooms, const HostFunctionTable *host,
                                     QWidget *parent)
    : CExchangeDialog(env, varnexexe::IDD_IMPORT_COMBINE, QStringLiteral("DlgImportCombine"), parent),
      m_settings(settings), m_rooms(rooms), m_host(host)
{
    // The connection is made once in the constructor rather than in OnInitDialog, which runs each
    // time the dialog is shown.
    if (auto *merge = control<QAbstractButton>(varnexexe::IDC_IMPORT_MERGE))
        connect(merge, &QAbstractButton::clicked, this, &CDlgImportCombine::OnMerge);
}

CColorListCtrl *CDlgImportCombine::List() const
{
    return control<CColorListCtrl>(varnexexe::IDC_IMPORT_ROWS);
}

void CDlgImportCombine::OnInitDialog()
{
    CColorListCtrl *list = List();
    if (!list)
        return;
    // Clearing the columns first keeps a dialog shown again from getting the two columns twice.
    list->setColumnCount(0);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->InsertColumn(0, QStringLiteral("Menge"), 50);
    list->InsertColumn(1, QStringLiteral("Beschreibung"), 450);
    FillList();
}

void CDlgImportCombine::FillList()
{
    CColorListCtrl *list = List();
    if (!list)
        return;
    list->DeleteAllItems();
    m_rows = CRaumplanerImport::BuildRows(m_rooms, m_settings);
    QFont bold = list->font();
    bold.setWeight(QFont::Bold);
    for (qsizetype r = 0; r < m_rows.size(); ++r) {
        const ImportRow &row = m_rows[r];
        // Column 0 holds the quantity and column 1 the description; the list index returned here
        // is used for both.
        const int index = list->InsertItem(int(r), row.Quantity);
        list->SetItemText(index, 1, row.Description);
        QTreeWidgetItem *item = list->topLevelItem(index);
        const ImportRowRef ref = row.Ref;
        if (ref.Item == ImportRowRoom) {
            item->setFont(0, bold);
            item->setFont(1, bold);
        } else if (ref.Item == ImportRowCombination) {
            item->setForeground(0, Qt::blue);
            item->setForeground(1, Qt::blue);
        } else if (ref.Item >= 0 && m_rooms[std::size_t(ref.Room)].Items[std::size_t(ref.Item)].Quantity <= 0) {
            item->setForeground(0, Qt::red);
            item->setForeground(1, Qt::red);
        }
    }
}

void CDlgImportCombine::OnMerge()
{
    CColorListCtrl *list = List();
    if (!list)
        return;
    QList<int> selected;
    // selectedItems need not come in list order. Sorting the indices passes the references in the
    // order the rows appear.
    for (QTreeWidgetItem *item : list->selectedItems())
        selected.append(list->indexOfTopLevelItem(item));
    std::sort(selected.begin(), selected.end());
    QList<ImportRowRef> refs;
    for (int row : selected)
        if (row >= 0 && row < m_rows.size())
            refs.append(m_rows[row].Ref);
    const QList<ImportRowRef> sources = CRaumplanerImport::MergeableRows(m_rooms, refs);
    // When none of the selected rows can be merged, nothing happens and no message is shown.
    if (sources.isEmpty())
        return;
    CDlgImportCreateCombination create(Environment(), m_settings, m_rooms, sources, this);
    if (create.exec() != 1)
        return;
    // The list is rebuilt only when Merge reports a change, so a refused merge keeps the current
    // rows.
    if (CRaumplanerImport::Merge(m_rooms, sources, create.Types(), create.Quantity()))
        FillList();
}

void CDlgImportCombine::accept()
{
    // The rooms are written before the base closes the dialog; cancel goes through reject and
    // writes nothing.
    CRaumplanerImport::WriteRooms(m_rooms, m_settings, m_host, true);
    CExchangeDialog::accept();
}

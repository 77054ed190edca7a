/*
 * Fills the read-only parts list. OnInitDialog rebuilds the columns from kColumns, adds one row
 * per entry of Units and finally applies ColumnPercentages. The caller must set Units, NoPrices
 * and ColumnPercentages before the dialog is shown.
 */
#include "window/gui/dlgunits.h"

#include "core/stringtable.h"
#include "platform/gui/colorlistctrl.h"
#include "platform/gui/listcolumns.h"
#include "platform/stringformat.h"
#include "core/resources/stringids.h"
#include "window/gui/resources/dialogids.h"

#include <QHeaderView>

using namespace varnexexe;

namespace {

// One list column: heading string id, right alignment for figures, and starting width.
struct Column
{
    int heading;  // string id
    bool right;
    int width;
};
constexpr Column kColumns[] = {
    {IDS_COLUMN_AMOUNT, true, 50},   {IDS_COLUMN_REFNR, false, 90},     {IDS_COLUMN_DESCRIPTION, false, 230},
    {IDS_DISCOUNT_GROUP, false, 70}, {IDS_COLUMN_UNIT_PRICE, true, 68},
};

}  // namespace

CDlgUnits::CDlgUnits(const DialogEnvironment &env, QWidget *parent)
    : CVarnexDialog(env, IDD_UNITS, QStringLiteral("DlgUnits"), parent)
{
}

void CDlgUnits::OnInitDialog()
{
    auto *list = control<CColorListCtrl>(IDC_UNIT_LIST);
    if (!list)
        return;
    list->DeleteAllItems();
    // Drops columns left from an earlier run, so InsertColumn starts again at index 0.
    list->setColumnCount(0);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ShowGridLines(list);
    for (int i = 0; i < int(std::size(kColumns)); ++i) {
        list->InsertColumn(i, GetString(kColumns[i].heading), kColumns[i].width);
        if (kColumns[i].right)
            list->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int row = 0; row < Units.size(); ++row) {
        const PositionUnit &unit = Units[row];
        list->InsertItem(row,
                         platform::formatFixed(unit.Quantity, int(std::min<std::uint32_t>(unit.QuantityDecimals, 10))));
        list->SetItemText(row, 1, unit.RefNr);
        list->SetItemText(row, 2, unit.Description);
        // Producer and price group share the discount-group column, separated by one space.
        list->SetItemText(row, 3, platform::sformat(u"%s %s", unit.Producer, unit.PriceGroup));
        list->SetItemText(row, 4, NoPrices ? QString() : platform::formatFixed(unit.ListPrice, 2));
        // The header alignment set above covers only the header, so the figure cells of each row
        // are right-aligned here too.
        for (int i = 0; i < int(std::size(kColumns)); ++i)
            if (kColumns[i].right)
                list->topLevelItem(row)->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Runs last because the percentages apply to columns that must already exist.
    KeepListColumnWidths(list, ColumnPercentages);
}

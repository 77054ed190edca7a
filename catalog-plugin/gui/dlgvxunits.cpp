/*
 * Lists a copy of the given position units, one row per unit, on the first non-spontaneous show.
 * The five columns are quantity, article number, description, producer with price group, and unit
 * price. The quantity and unit-price columns are right-aligned in the header and in every row.
 * Column widths are tied to the settings' columnWidths4.
 */
#include "catalog-plugin/gui/dlgvxunits.h"

#include "catalog-plugin/gui/resourceids.h"
#include "catalog-plugin/gui/varnexapp.h"
#include "catalog-plugin/resources/stringids.h"

#include "platform/gui/colorlistctrl.h"
#include "platform/gui/listcolumns.h"
#include "platform/stringformat.h"

#include <QShowEvent>

namespace varnex {

CDlgVxUnits::CDlgVxUnits(CVarnexApp &app, const QList<PositionUnit> &units, QWidget *parent)
    : platform::TemplateDialog(app.Resources(), vxres::IDD_VX_UNITS, parent), m_app(app), m_units(units)
{
    platform::attachColors(this, &app.scheme);
}

CDlgVxUnits::~CDlgVxUnits() = default;

void CDlgVxUnits::showEvent(QShowEvent *event)
{
    platform::TemplateDialog::showEvent(event);
    if (event->spontaneous() || m_initialised)
        return;
    m_initialised = true;
    m_app.TranslateDialog(this, QStringLiteral("DlgVxUnits"));
    auto *list = control<CColorListCtrl>(vxres::IDC_UNITS_LIST);
    if (!list)
        return;
    // The price mode is read once. With mode 0, every row's unit-price cell stays empty.
    const int priceMode = m_app.exe.GetPriceMode();
    ShowGridLines(list);
    list->InsertColumn(0, m_app.GetString(IDS_AMOUNT), 50);
    list->InsertColumn(1, m_app.GetString(IDS_COLUMN_ARTICLE_NUMBER), 90);
    list->InsertColumn(2, m_app.GetString(IDS_COLUMN_DESCRIPTION), 230);
    list->InsertColumn(3, m_app.GetString(IDS_DISCOUNT_GROUP), 70);
    list->InsertColumn(4, m_app.GetString(IDS_COLUMN_UNIT_PRICE), 68);
    for (int column : {0, 4})
        list->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    for (const PositionUnit &unit : m_units) {
        // The quantity is formatted with 0 places, so it shows as a whole number.
        const int row = list->InsertItem(list->GetItemCount(), platform::formatFixed(unit.Quantity, 0));
        list->SetItemText(row, 1, unit.RefNr);
        list->SetItemText(row, 2, unit.Description);
        // Producer and price group are joined by a single space in one cell.
        list->SetItemText(row, 3, platform::sformat(u"%s %s", unit.Producer, unit.PriceGroup));
        // The price is formatted with 2 places when the price mode allows prices.
        list->SetItemText(row, 4, priceMode != 0 ? platform::formatFixed(unit.ListPrice, 2) : QString());
        for (int column : {0, 4})
            list->topLevelItem(row)->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    KeepListColumnWidths(list, QList<std::int32_t>(m_app.settings.columnWidths4.begin(), m_app.settings.columnWidths4.end()));
}

}  // namespace varnex

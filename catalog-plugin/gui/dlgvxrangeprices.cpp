/*
 * Shows the given combination's price for each programme and colour pairing. The constructor
 * copies the combination by writing it to a memory stream and reading the stream back into its own
 * CKombination, so the caller's object is never touched. On the first non-spontaneous show the
 * list gets four columns and one row per RangePriceRow. When the copy failed, the list keeps only
 * its headers.
 */
#include "catalog-plugin/gui/dlgvxrangeprices.h"

#include "catalog-plugin/catalog.h"
#include "catalog-plugin/exefunctions.h"
#include "catalog-plugin/gui/resourceids.h"
#include "catalog-plugin/gui/varnexapp.h"
#include "catalog-plugin/rangeprices.h"
#include "catalog-plugin/resources/stringids.h"

#include "platform/gui/colorlistctrl.h"
#include "platform/gui/listcolumns.h"

#include <QShowEvent>

namespace varnex {

CDlgVxRangePrices::CDlgVxRangePrices(CVarnexApp &app, const CKombination &kombination, QWidget *parent)
    : platform::TemplateDialog(app.Resources(), vxres::IDD_VX_RANGE_PRICES, parent),
      m_app(app),
      m_kombination(app.catalog, &app.exe)
{
    platform::attachColors(this, &app.scheme);
    CMemStream data;
    // If writing fails, m_copied stays false and no rows are built.
    if (WriteKombinationData(kombination, data)) {
        // The stream is rewound so that reading starts at the data just written rather than at its
        // end.
        data.Seek(0);
        m_copied = m_kombination.ReadData(data);
    }
}

CDlgVxRangePrices::~CDlgVxRangePrices() = default;

void CDlgVxRangePrices::showEvent(QShowEvent *event)
{
    platform::TemplateDialog::showEvent(event);
    if (event->spontaneous() || m_initialised)
        return;
    m_initialised = true;
    m_app.TranslateDialog(this, QStringLiteral("DlgVxRangePrices"));
    auto *list = control<CColorListCtrl>(vxres::IDC_RANGE_PRICE_LIST);
    if (!list)
        return;
    ShowGridLines(list);
    list->InsertColumn(0, m_app.GetString(IDS_RANGE), 70);
    list->InsertColumn(1, m_app.GetString(IDS_INSERT_COLOR), 100);
    list->InsertColumn(2, m_app.GetString(IDS_FRAME_COLOR), 120);
    list->InsertColumn(3, m_app.GetString(IDS_PRICE), 80);
    list->headerItem()->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    if (m_copied) {
        // A price mode of 0 asks BuildRangePrices for rows without prices.
        const bool withPrices = m_app.exe.GetPriceMode() != 0;
        for (const RangePriceRow &r : BuildRangePrices(m_app.catalog.ProductsFile(), m_kombination, withPrices,
                                                       m_app.GetString(vxres::IDS_NOT_POSSIBLE))) {
            const int row = list->InsertItem(list->GetItemCount(), r.programme);
            list->SetItemText(row, 1, r.colour);
            list->SetItemText(row, 2, r.frameColour);
            list->SetItemText(row, 3, r.price);
            // The price column is right-aligned in every row, as in the header.
            list->topLevelItem(row)->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    // The list's column widths are tied to the settings' columnWidths2.
    KeepListColumnWidths(list, QList<std::int32_t>(m_app.settings.columnWidths2.begin(), m_app.settings.columnWidths2.end()));
}

}  // namespace varnex

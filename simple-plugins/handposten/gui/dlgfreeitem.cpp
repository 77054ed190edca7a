/*
 * Moves a free position between FreeItemFields and the dialog's controls. OnInitDialog fills the
 * edits from m_fields when editing, or with the defaults otherwise. OnOK parses the controls into
 * a fresh record and replaces m_fields only after both numbers have been read. UpdateLabels keeps
 * the price label and its note in step with the orderable box.
 */
#include "simple-plugins/handposten/gui/dlgfreeitem.h"

#include "simple-plugins/frame/gui/pluginwindowapp.h"
#include "simple-plugins/handposten/resources/handpostenids.h"

#include "platform/stringformat.h"

namespace handposten {

CDlgFreeitem::CDlgFreeitem(const CPlugInWindowApp &app, bool editing, QWidget *parent)
    : CPlugInDialog(app, IDD_FREEITEM, QStringLiteral("DlgFreeitem"), parent), m_editing(editing)
{
    UseManualNumber(IDC_MANUAL_NUMBER, IDC_MANUAL_NUMBER_TEXT);
    // Clicking the box relabels the price at once, switching between list-price and fixed-price
    // texts.
    OnClicked(IDC_ORDERABLE, [this] { UpdateLabels(); });
}

void CDlgFreeitem::OnInitDialog()
{
    if (m_editing) {
        SetItemText(IDC_QUANTITY, platform::formatFixed(m_fields.Quantity, 2));
        SetItemText(IDC_UNIT, m_fields.Unit);
        SetItemText(IDC_REFNR, m_fields.RefNr);
        SetItemText(IDC_DESCRIPTION, m_fields.Description);
        SetItemText(IDC_PRICE, platform::formatFixed(m_fields.Price, 2));
        SetChecked(IDC_ORDERABLE, m_fields.Orderable);
    } else {
        SetChecked(IDC_ORDERABLE, true);
        SetItemText(IDC_QUANTITY, QStringLiteral("1.0"));
        SetItemText(IDC_PRICE, QStringLiteral("0.00"));
    }
    // The typed number is shown in both branches, since the caller fills it for a new position
    // too.
    ShowManualNumber(m_fields.ManualNumberFlag, m_fields.ManualNumber);
    UpdateLabels();
}

void CDlgFreeitem::UpdateLabels()
{
    const bool orderable = IsChecked(IDC_ORDERABLE);
    SetItemText(IDC_PRICE_LABEL, App().GetString(orderable ? IDS_PRICE_ORDERABLE : IDS_PRICE_FIXED));
    SetItemText(IDC_INFO, App().GetString(orderable ? IDS_INFO_ORDERABLE : IDS_INFO_FIXED));
}

bool CDlgFreeitem::OnOK()
{
    FreeItemFields fields;
    // A number that fails to parse returns false before m_fields is touched, so the dialog stays
    // open and the caller's fields are kept.
    if (!ReadNumber(IDC_QUANTITY, &fields.Quantity) || !ReadNumber(IDC_PRICE, &fields.Price))
        return false;
    // The dialog has no range field, so every record it yields has range 1.
    fields.RangeFirstValue = 1;
    fields.Unit = ItemText(IDC_UNIT);
    fields.RefNr = ItemText(IDC_REFNR);
    fields.Description = ItemText(IDC_DESCRIPTION);
    fields.Orderable = IsChecked(IDC_ORDERABLE);
    fields.ManualNumberFlag = ManualNumberFlag();
    fields.ManualNumber = ManualNumber();
    m_fields = fields;
    return true;
}

}  // namespace handposten

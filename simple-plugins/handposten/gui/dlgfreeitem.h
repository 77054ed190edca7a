#pragma once
// "Freie Position" (dialog 5000, section "DlgFreeitem"): quantity, unit,
// article number, description, net price, orderable and the typed position
// number of a free position. The caller fills m_fields (for a new position
// only the typed number counts) and takes them after OK; quantity and price
// must be numbers with a point, or OK refuses them and the dialog stays.

#include "simple-plugins/frame/gui/plugindialog.h"
#include "simple-plugins/handposten/freeitemfields.h"

namespace handposten {

class CDlgFreeitem : public CPlugInDialog
{
    Q_OBJECT
public:
    // `editing`: the fields show a stored position; else the new position's defaults.
    CDlgFreeitem(const CPlugInWindowApp &app, bool editing, QWidget *parent = nullptr);

    FreeItemFields m_fields;

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    // The price label and the note on how the price is used, by "bestellbar".
    void UpdateLabels();

    bool m_editing;
};

}  // namespace handposten

#pragma once
// "Einzelteile des Projektes" (dialog IDD_UNITS, key "DlgUnits"): the single parts
// of the whole project in a list (amount, article number, description,
// producer and price group, unit price). It only shows them; "Schliessen",
// Escape and the close box end it with 2.
//
// The caller fills Units (ListPrice already the unit price of the project's
// price mode), sets NoPrices for a project without prices and gives the
// column percentages of the general settings ("COLUMNS1").

#include "plugin-interface/positionbody.h"
#include "window/gui/varnexdialog.h"

#include <QList>

#include <cstdint>

class CDlgUnits : public CVarnexDialog
{
    Q_OBJECT
public:
    explicit CDlgUnits(const DialogEnvironment &env, QWidget *parent = nullptr);

    QList<PositionUnit> Units;
    bool NoPrices = false;
    QList<std::int32_t> ColumnPercentages;

protected:
    void OnInitDialog() override;
};

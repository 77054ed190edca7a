/*
 * Connects the single-parts commands to a project document and runs them. Both command ids share
 * one handler. It builds the units dialog, fills its rows from the project with
 * CProjectUnits::Collect and shows it modally.
 */
#include "window/gui/unitscommand.h"

#include "core/gui/varnexexeapp.h"
#include "core/gui/resources/commandids.h"
#include "core/gui/varnexexedoc.h"
#include "print/projectunits.h"
#include "window/gui/appdialogenvironment.h"
#include "window/gui/dlgunits.h"

void CUnitsCommand::Attach(CVarnexExeApp &app, CVarnexExeDoc &document)
{
    for (int id : {varnexexe::ID_SINGLE_PARTS_LIST, varnexexe::ID_VIEW_SINGLE_PARTS})
        document.Commands().add(id, [&app, &document] { OnViewUnits(app, document); });
}

void CUnitsCommand::OnViewUnits(CVarnexExeApp &app, CVarnexExeDoc &document)
{
    CDlgUnits dialog(AppDialogEnvironment(app));
    // When collecting fails, the command ends here and no dialog is shown.
    if (!CProjectUnits::Collect(document.Project(), app.PriceSettings(), document.PriceMode, dialog.Units))
        return;
    // Whether prices are hidden and how wide the columns are both come from the document's price
    // mode and the general settings at the moment of the call.
    dialog.NoPrices = CProjectUnits::ShowsNoPrices(document.PriceMode);
    dialog.ColumnPercentages = app.GeneralSettings().ColumnWidths1;
    dialog.exec();
}

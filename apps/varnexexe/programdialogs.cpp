/*
 * Implements the application's dialog interface by building each dialog with an environment made
 * from the application and running it modally. Settings objects are passed by reference for the
 * dialogs to work on. Each call returns the dialog's exec result, except the file-version
 * question, which returns the answer the dialog stored.
 */
#include "programdialogs.h"

#include "core/gui/varnexexeapp.h"
#include "window/gui/appdialogenvironment.h"
#include "window/gui/dlgopenfileversion.h"
#include "window/gui/dlgpricemode.h"
#include "window/gui/dlgprojectdata.h"
#include "window/gui/dlgpropertyaddress.h"
#include "window/gui/dlgpropertygeneral.h"
#include "window/gui/dlgpropertyprice.h"
#include "window/gui/dlgpropertytemplate.h"

DialogEnvironment CProgramDialogs::environment() const
{
    return AppDialogEnvironment(m_app);
}

int CProgramDialogs::RunPriceSettingsDialog(CPriceSettings &prices)
{
    // The price dialog also gets the column widths kept as ColumnWidths3 in the general settings.
    CDlgPropertyPrice dialog(environment(), prices, m_app.GeneralSettings().ColumnWidths3);
    return dialog.exec();
}

int CProgramDialogs::RunAddressSettings(CGeneralSettings &settings)
{
    CDlgPropertyAddress dialog(environment(), settings);
    return dialog.exec();
}

int CProgramDialogs::RunGeneralSettings(CGeneralSettings &settings)
{
    CDlgPropertyGeneral dialog(environment(), settings);
    return dialog.exec();
}

int CProgramDialogs::RunFormSettings(const CAppContext &context)
{
    CDlgPropertyTemplate dialog(environment(), context);
    return dialog.exec();
}

int CProgramDialogs::RunProjectData(CProjectData &project, bool &numberingChanged)
{
    // While it is up, the project-data dialog can open the price settings through the application.
    CDlgProjectData dialog(environment(), project, [this] { m_app.OnSettingsPrices(); });
    const int result = dialog.exec();
    // This is read whatever exec returned, so the caller learns of a numbering change even when
    // the dialog was cancelled.
    numberingChanged = dialog.NumberingChanged();
    return result;
}

int CProgramDialogs::RunPriceMode(std::uint32_t &choice, bool &withVat)
{
    CDlgPriceMode dialog(environment());
    dialog.SetWithVat(withVat);
    const int result = dialog.exec();
    // On any result but Ok, choice and withVat keep the caller's values; withVat also sets the
    // dialog's starting state.
    if (result == Ok) {
        choice = dialog.GetPriceMode();
        withVat = dialog.GetWithVat();
    }
    return result;
}

int CProgramDialogs::AskOpenFileVersion()
{
    CDlgOpenFileVersion dialog(environment());
    // exec's result is ignored; the answer is what the dialog stored.
    dialog.exec();
    return dialog.GetResult();
}

/*
 * Fills a DialogEnvironment from the running application's resource module, colour scheme,
 * translator and program folder.
 */
#include "window/gui/appdialogenvironment.h"

#include "core/gui/varnexexeapp.h"

DialogEnvironment AppDialogEnvironment(const CVarnexExeApp &app)
{
    return DialogEnvironment{app.ResourceModule(), &app.ColorScheme(), app.Translator(), app.GetProgramFolder()};
}

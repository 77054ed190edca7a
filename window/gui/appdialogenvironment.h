#pragma once
// The dialog environment of the running program: its resource module, colour
// scheme, translation and folder, for the dialogs that the project window
// and the document's commands open themselves.

#include "window/gui/dialogenvironment.h"

class CVarnexExeApp;

DialogEnvironment AppDialogEnvironment(const CVarnexExeApp &app);

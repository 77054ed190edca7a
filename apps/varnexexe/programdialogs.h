#pragma once
// The program's dialogs behind the application's dialog interface: each
// call builds the dialog from the program's resources with the application's
// colour scheme and translation, without a parent window, and runs it.

#include "core/appdialogs.h"

struct DialogEnvironment;
class CVarnexExeApp;

class CProgramDialogs : public AppDialogs
{
public:
    // `app` must outlive the dialogs.
    explicit CProgramDialogs(CVarnexExeApp &app) : m_app(app) {}

    int RunPriceSettingsDialog(CPriceSettings &prices) override;
    int RunAddressSettings(CGeneralSettings &settings) override;
    int RunGeneralSettings(CGeneralSettings &settings) override;
    int RunFormSettings(const CAppContext &context) override;
    int RunProjectData(CProjectData &project, bool &numberingChanged) override;
    int RunPriceMode(std::uint32_t &choice, bool &withVat) override;
    int AskOpenFileVersion() override;

private:
    DialogEnvironment environment() const;

    CVarnexExeApp &m_app;
};

#pragma once
// Every dialog the application and the project document run, behind one
// interface: the program plugs in its dialogs, tests script the answers.
//
// Each dialog runs modally without a parent window, translates itself with
// its dialog key and answers 1 (OK) or 2 (Cancel). On OK a settings dialog
// has stored its values in the settings it was given and written their file
// itself; Cancel changes nothing.

#include "core/openfileversionquestion.h"
#include "core/pricesettingsdialog.h"

#include <cstdint>

class CAppContext;
class CGeneralSettings;
class CProjectData;

class AppDialogs : public OpenFileVersionQuestion, public PriceSettingsDialog
{
public:
    enum Result { Ok = 1, Cancel = 2 };

    // "DlgPropertyPrice": RunPriceSettingsDialog of PriceSettingsDialog.
    // "DlgPropertyAddress": the company's and the supplier's address.
    virtual int RunAddressSettings(CGeneralSettings &settings) = 0;
    // "DlgPropertyGeneral": price display at start, simple price switching, window size.
    virtual int RunGeneralSettings(CGeneralSettings &settings) = 0;
    // "DlgPropertyTemplate": the form list of the context's language.
    virtual int RunFormSettings(const CAppContext &context) = 0;
    // "DlgProjectData": the project's header texts and price level. Its
    // numbering button changes the project's rules at once, whatever the
    // answer; `numberingChanged` says whether it did.
    virtual int RunProjectData(CProjectData &project, bool &numberingChanged) = 0;
    // "DlgPriceMode": the price display; `withVat` presets the VAT box. On
    // OK `choice` is 0, 1, 2 or 4 and `withVat` the box (see
    // CProjectDocument::SetPriceModeChoice); Cancel leaves both.
    virtual int RunPriceMode(std::uint32_t &choice, bool &withVat) = 0;
    // "DlgOpenFileVersion": AskOpenFileVersion of OpenFileVersionQuestion.
};

// Answers Cancel to every dialog and 0 to the version question; serves
// until the program has plugged in its dialogs.
class NoAppDialogs : public AppDialogs
{
public:
    int RunPriceSettingsDialog(CPriceSettings &) override { return Cancel; }
    int RunAddressSettings(CGeneralSettings &) override { return Cancel; }
    int RunGeneralSettings(CGeneralSettings &) override { return Cancel; }
    int RunFormSettings(const CAppContext &) override { return Cancel; }
    int RunProjectData(CProjectData &, bool &numberingChanged) override
    {
        numberingChanged = false;
        return Cancel;
    }
    int RunPriceMode(std::uint32_t &, bool &) override { return Cancel; }
    int AskOpenFileVersion() override { return Refused; }
};

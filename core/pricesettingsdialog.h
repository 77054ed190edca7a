#pragma once
// The price settings dialog as the core runs it (after new discount groups
// were found at start, or when the VAT is 0): the program shows its dialog,
// tests answer in its place.

class CPriceSettings;

class PriceSettingsDialog
{
public:
    virtual ~PriceSettingsDialog();

    // Runs the dialog modally on a copy of the settings' values and discount
    // records. OK puts the edited values and records back into `settings`
    // and writes the price settings file (CPriceSettings::Save); Cancel
    // changes nothing. 1 OK, 2 Cancel.
    virtual int RunPriceSettingsDialog(CPriceSettings &settings) = 0;
};

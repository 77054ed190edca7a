#pragma once
// "Einstellungen - Vorgaben" (dialog IDD_PROPERTY_GENERAL, key "DlgPropertyGeneral"): the
// price display a project starts with, simple price switching and the main
// window's size at start, from the general settings. OK stores them and
// writes the general settings file: 1 when written; a failed write, or no
// window size chosen (a stored size outside 0 to 6 shows none), keeps the
// dialog open. Cancel gives 2 and puts back the values it started with.

#include "window/gui/varnexdialog.h"

#include <cstdint>

class CGeneralSettings;

class CDlgPropertyGeneral : public CVarnexDialog
{
    Q_OBJECT
public:
    // `settings` must outlive the dialog.
    CDlgPropertyGeneral(const DialogEnvironment &env, CGeneralSettings &settings, QWidget *parent = nullptr);

protected:
    void OnInitDialog() override;
    bool OnOK() override;
    void OnCancel() override;

private:
    CGeneralSettings &m_settings;
    std::int32_t m_startPriceMode = 0;
    std::int32_t m_startSimpleSwitch = 0;
    std::int32_t m_startWindowSize = 0;
};

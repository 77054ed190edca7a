#pragma once
// "Projektdaten" (dialog IDD_PROJECT_DATA, key "DlgProjectData"): the project's customer
// address, project number and description and its selling-price level
// ("VK 1" to "VK 3"). OK writes them into the project and gives 1; Cancel
// gives 2 and leaves them. A stored level outside 1 to 3 shows as "VK 1"
// after the program-fault message.
//
// "Einstellungen" (IDC_PRICE_SETTINGS) runs the price settings command the caller hands in,
// the dialog staying open. "Positionsnummerierung..." (IDC_NUMBERING) edits the
// project's numbering rules; the rules change at once, so the caller marks
// the project modified when exec() gives 1 or NumberingChanged() is true,
// and renumbers.

#include "window/gui/varnexdialog.h"

#include <functional>

class CProjectData;

class CDlgProjectData : public CVarnexDialog
{
    Q_OBJECT
public:
    // `project` must outlive the dialog; `priceSettingsCommand` may be empty.
    CDlgProjectData(const DialogEnvironment &env, CProjectData &project, std::function<void()> priceSettingsCommand,
                    QWidget *parent = nullptr);

    bool NumberingChanged() const { return m_numberingChanged; }

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    void OnNumbering();

    CProjectData &m_project;
    std::function<void()> m_priceSettingsCommand;
    bool m_numberingChanged = false;
};

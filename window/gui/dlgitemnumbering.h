#pragma once
// "Positionsnummerierung" (dialog IDD_ITEM_NUMBERING, key "DlgItemNumbering"): the project's
// numbering rules as text, one rule per line, and the step of suggested typed
// numbers. OK replaces the rules in place and gives 1; the caller marks the
// project modified and renumbers. A field that is no number keeps the dialog
// open with a message and changes nothing. "Hilfe" opens ItemNumbering.pdf of
// the program folder with the desktop's default program.

#include "window/gui/varnexdialog.h"

class CNumberingRules;

class CDlgItemNumbering : public CVarnexDialog
{
    Q_OBJECT
public:
    // `rules` must outlive the dialog.
    CDlgItemNumbering(const DialogEnvironment &env, CNumberingRules &rules, QWidget *parent = nullptr);

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    void OnHelp();

    CNumberingRules &m_rules;
};

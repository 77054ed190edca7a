#pragma once
// "Textzeile" (dialog IDD_TEXT, section "DlgText"): the one line of a text line.
// The caller sets m_text before exec() and takes it after OK.

#include "simple-plugins/frame/gui/plugindialog.h"

namespace textzeile {

class CDlgText : public CPlugInDialog
{
    Q_OBJECT
public:
    explicit CDlgText(const CPlugInWindowApp &app, QWidget *parent = nullptr);

    QString m_text;

protected:
    void OnInitDialog() override;
    bool OnOK() override;
};

}  // namespace textzeile

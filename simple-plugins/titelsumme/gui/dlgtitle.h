#pragma once
// "Titel (Blockueberschrift)" (dialog 11000, section "DlgTitle"): a title's
// text, outline level and typed position number. The caller fills the
// fields and takes them after OK; the level must be a whole number from 0 to
// 50, or OK refuses it and the dialog stays.

#include "simple-plugins/frame/gui/plugindialog.h"

namespace titelsumme {

class CDlgTitle : public CPlugInDialog
{
    Q_OBJECT
public:
    explicit CDlgTitle(const CPlugInWindowApp &app, QWidget *parent = nullptr);

    QString m_text;
    int m_level = 0;
    bool m_manualNumberFlag = false;
    QString m_manualNumber;

protected:
    void OnInitDialog() override;
    bool OnOK() override;
};

}  // namespace titelsumme

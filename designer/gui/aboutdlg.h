#pragma once
// "Info": the designer's icon, name and version with an OK button.

#include "designer/gui/formwerkdialog.h"

class CAboutDlg : public CFormwerkDialog
{
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget *parent = nullptr);
};

#pragma once
// "Bitte auswaehlen" (dialog 11001, not translated): title or title sum.
// exec() answers Title, TitleSum, or 2 when the dialog is closed.

#include "simple-plugins/frame/gui/plugindialog.h"

namespace titelsumme {

class CDlgTitleSelect : public CPlugInDialog
{
    Q_OBJECT
public:
    enum Choice { Title = 5, TitleSum = 6 };
    explicit CDlgTitleSelect(const CPlugInWindowApp &app, QWidget *parent = nullptr);
};

}  // namespace titelsumme

#pragma once
// "Contents": text, orientation and font of a text object. OK (1) takes
// them into Object (TextAdjust -1 when no orientation is selected); Cancel
// leaves Object as it came.

#include "core/formlayout.h"
#include "designer/gui/formwerkdialog.h"

class CDlgContents : public CFormwerkDialog
{
    Q_OBJECT
public:
    explicit CDlgContents(const SiteObject &object, QWidget *parent = nullptr);

    SiteObject Object;

    void accept() override;

private:
    void showFontLabel();

    LogFont m_font;
};

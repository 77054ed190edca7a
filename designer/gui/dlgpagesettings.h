#pragma once
// "Page size, Zoom, Default font": the page size in whole millimetres, the
// zoom and the application's default font. OK (1) takes the values into
// Width, Height (tenths of a millimetre) and Zoom and the chosen font into
// the default font; Cancel leaves all of them untouched.

#include "core/logfont.h"
#include "designer/gui/formwerkdialog.h"

class CDlgPageSettings : public CFormwerkDialog
{
    Q_OBJECT
public:
    // `defaultFont` must outlive the dialog.
    CDlgPageSettings(LogFont &defaultFont, QWidget *parent = nullptr);

    int Width = 0;
    int Height = 0;
    double Zoom = 1.0;

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showFontLabel();

    LogFont &m_defaultFont;
    LogFont m_font;
    int m_shownWidth = 0;   // the page size as the fields showed it
    int m_shownHeight = 0;
};

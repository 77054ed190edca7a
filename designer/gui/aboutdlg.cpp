/*
 * Builds the Info dialog from its template and sets the designer icon, at 32 by 32 pixels, when
 * the icon label exists.
 */
#include "designer/gui/aboutdlg.h"

#include "designer/gui/formwerkicon.h"
#include "designer/gui/resourceids.h"

#include <QLabel>

CAboutDlg::CAboutDlg(QWidget *parent) : CFormwerkDialog(formwerkid::IDD_ABOUTBOX, parent)
{
    if (auto *icon = control<QLabel>(formwerkid::IDC_ABOUT_ICON))
        icon->setPixmap(FormwerkIcon().pixmap(32, 32));
}

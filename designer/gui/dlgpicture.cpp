/*
 * Edits a copy of a picture object's file path. The path is typed or picked with the file dialog,
 * which starts in the folder of the current path.
 */
#include "designer/gui/dlgpicture.h"

#include "designer/designertext.h"
#include "designer/gui/resourceids.h"
#include "platform/gui/filedialogs.h"

#include <QFileInfo>

CDlgPicture::CDlgPicture(const SiteObject &object, QWidget *parent)
    : CFormwerkDialog(formwerkid::IDD_PICTURE, parent), Object(object)
{
    SetItemText(formwerkid::IDC_PICTURE_FILE, Object.Value);
    OnButton(formwerkid::IDC_PICTURE_BROWSE, [this] { browse(); });
}

void CDlgPicture::browse()
{
    const QString filter = DesignerText(u"Picture file (bmp,jpg,png,gif,tif) (*.bmp *.gif *.ico *.pcx *.wmf *.jpg "
                                        u"*.png *.tif *.tiff);;All files (*.*) (*)");
    const QString path =
        platform::fileDialogs().getOpenFileName(parentWidget(), QString(), QFileInfo(Object.Value).path(), filter);
    // Cancel gives an empty path, and anything that is not a file is ignored.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    // The absolute path is stored and shown in the field.
    Object.Value = QFileInfo(path).absoluteFilePath();
    SetItemText(formwerkid::IDC_PICTURE_FILE, Object.Value);
}

void CDlgPicture::accept()
{
    // The field is read again, so an edit typed after browsing wins.
    Object.Value = OneLineValue(ItemText(formwerkid::IDC_PICTURE_FILE));
    CFormwerkDialog::accept();
}

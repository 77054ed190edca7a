/*
 * Each type button ends the dialog at once with its result code: 10 for text, 11 for picture.
 */
#include "designer/gui/dlgobjecttype.h"

#include "designer/gui/resourceids.h"

CDlgObjectType::CDlgObjectType(QWidget *parent) : CFormwerkDialog(formwerkid::IDD_OBJECT_TYPE, parent)
{
    OnButton(formwerkid::IDC_TYPE_TEXT, [this] { done(ResultText); });
    OnButton(formwerkid::IDC_TYPE_PICTURE, [this] { done(ResultPicture); });
}

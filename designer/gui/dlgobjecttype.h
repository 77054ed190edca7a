#pragma once
// "Object type": whether a new object is a text or a picture. exec() ends
// with ResultText, ResultPicture or 2 (Cancel).

#include "designer/gui/formwerkdialog.h"

class CDlgObjectType : public CFormwerkDialog
{
    Q_OBJECT
public:
    static constexpr int ResultText = 10;
    static constexpr int ResultPicture = 11;

    explicit CDlgObjectType(QWidget *parent = nullptr);
};

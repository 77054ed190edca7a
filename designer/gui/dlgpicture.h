#pragma once
// "Picture": the picture file of a picture object. OK (1) takes the path
// into Object.Value; whether the file exists is not checked (the view then
// shows "No picture loaded").

#include "core/formlayout.h"
#include "designer/gui/formwerkdialog.h"

class CDlgPicture : public CFormwerkDialog
{
    Q_OBJECT
public:
    explicit CDlgPicture(const SiteObject &object, QWidget *parent = nullptr);

    SiteObject Object;

    void accept() override;

private:
    void browse();
};

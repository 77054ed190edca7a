#pragma once
// The about box: the start picture, the product and its version, and the
// language the program runs in.

#include "platform/gui/templatedialog.h"

class CAboutDialog : public platform::TemplateDialog
{
    Q_OBJECT
public:
    CAboutDialog(const platform::ResourceModule &module, const QString &languageSign);
};

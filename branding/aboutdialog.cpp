#include "aboutdialog.h"

#include "startdialog.h"

#include <QLabel>

CAboutDialog::CAboutDialog(const platform::ResourceModule &module, const QString &languageSign)
    : TemplateDialog(module, 101)
{
    if (auto *language = control<QLabel>(1001))
        language->setText(language->text() + u' ' + (languageSign.isEmpty() ? QStringLiteral("-") : languageSign));
    centrePicture(*this);
}

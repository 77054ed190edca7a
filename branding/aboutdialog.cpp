/*
 * Builds the about box from the branding template, adds the language sign (or "-" when empty)
 * after the language label's text, then centres the picture.
 */
#include "aboutdialog.h"

#include "plugin-interface/brandingids.h"
#include "startdialog.h"

#include <QLabel>

CAboutDialog::CAboutDialog(const platform::ResourceModule &module, const QString &languageSign)
    : TemplateDialog(module, branding::IDD_ABOUT)
{
    if (auto *language = control<QLabel>(branding::IDC_LANGUAGE))
        language->setText(language->text() + u' ' + (languageSign.isEmpty() ? QStringLiteral("-") : languageSign));
    centrePicture(*this);
}

/*
 * Builds the start dialog and the picture centring it shares with the about box. Each of the three
 * answer buttons ends the dialog with its own id, and Run passes on only those ids, turning
 * anything else, such as a rejected dialog, into 0.
 */
#include "startdialog.h"

#include "plugin-interface/brandingexports.h"

#include <QAbstractButton>
#include <QLabel>

CStartDialog::CStartDialog(const platform::ResourceModule &module) : TemplateDialog(module, branding::IDD_START)
{
    for (int id : {branding::SplashNewProject, branding::SplashOpenProject, branding::SplashQuit})
        if (auto *button = control<QAbstractButton>(id))
            connect(button, &QAbstractButton::clicked, this, [this, id] { done(id); });
    centrePicture(*this);
}

int CStartDialog::Run()
{
    const int answer = exec();
    const bool known = answer == branding::SplashNewProject || answer == branding::SplashOpenProject ||
                       answer == branding::SplashQuit;
    return known ? answer : 0;
}

void centrePicture(platform::TemplateDialog &dialog)
{
    for (QLabel *label : dialog.findChildren<QLabel *>()) {
        if (label->pixmap().isNull())
            continue;
        if (label->width() > dialog.width())
            dialog.setFixedWidth(label->width());
        // The width is fixed before moving, so the offset uses the widened dialog: a 400-pixel
        // label in a 300-pixel dialog widens it to 400 and sits at x 0.
        label->move((dialog.width() - label->width()) / 2, label->y());
    }
}

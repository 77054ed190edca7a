#pragma once
// The start dialog: the start picture and three buttons that end it with
// 10 "Neues Projekt", 11 "Projekt oeffnen" or 12 "Beenden". Closing it any
// other way ends it with 0.

#include "platform/gui/templatedialog.h"

class CStartDialog : public platform::TemplateDialog
{
    Q_OBJECT
public:
    explicit CStartDialog(const platform::ResourceModule &module);
    // Runs the dialog modally; its answer.
    int Run();
};

// Puts the template's picture in the middle of the dialog's width, widening
// the dialog when the picture is wider.
void centrePicture(platform::TemplateDialog &dialog);

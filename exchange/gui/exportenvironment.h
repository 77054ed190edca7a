#pragma once
// What the export dialogs are built and run with: the program's resources
// (dialog templates), colour scheme and translation, the paths and settings
// the print data need, and the window that owns the save dialog. The
// program fills one per command; everything it names must outlive the dialog.

#include "platform/gui/windowtranslation.h"

#include <QString>

#include <functional>

class CAppContext;
class CColorScheme;
class CGeneralSettings;
class CPriceSettings;
class QWidget;

namespace platform {
class ResourceModule;
}

struct ExportEnvironment
{
    const platform::ResourceModule &Resources;  // the program's module "VarnexExe"
    const CColorScheme *Scheme = nullptr;        // null: the system colours serve
    platform::TranslateFunction Translate;       // empty: texts stay German
    CAppContext &Context;                        // form list, templates folder, the last export's folder
    const CPriceSettings &Prices;
    const CGeneralSettings &General;
    QWidget *Owner = nullptr;  // owner of the save dialog, normally the main window
    // Opens the program's help file at a context (F1 in the text export); empty: no help.
    std::function<void(int context)> Help;
    // The project's file, whose folder the save dialog opens in before the
    // first export; empty for a project never saved.
    QString ProjectFile;
};

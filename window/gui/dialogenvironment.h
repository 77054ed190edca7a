#pragma once
// What every dialog of the main program is built with: the program's
// resources (dialog templates), its colour scheme, its translation and its
// folder. The application fills one at start and hands it to each dialog;
// the dialogs copy it, and the module and scheme must outlive them.

#include "platform/gui/windowtranslation.h"

#include <QString>

class CColorScheme;

namespace platform {
class ResourceModule;
}

struct DialogEnvironment
{
    const platform::ResourceModule &Resources;  // the program's module "VarnexExe"
    const CColorScheme *Scheme = nullptr;        // null: the system colours serve
    platform::TranslateFunction Translate;       // (text, section) -> translation; empty: texts stay German
    QString ProgramFolder;                       // ends with "/"; the numbering help document lies there
};

#pragma once
// The program's resources as its windows use them: the resource module
// "VarnexExe" (its language bundle, else the built-in one) with templates,
// menus and bitmaps, its texts by string id in the current language, the
// translation of window texts, and the branding and price pictures. The
// application implements it; windows keep a reference, so it must outlive them.

#include "platform/gui/windowtranslation.h"

#include <QString>

class CAppResources;

namespace platform {
class ResourceModule;
}

class ProgramResources
{
public:
    virtual const platform::ResourceModule &ResourceModule() const = 0;
    // The string-table text of the id, translated in section "String".
    virtual QString GetString(int id) const = 0;
    virtual platform::TranslateFunction Translator() const = 0;
    virtual const CAppResources &Pictures() const = 0;

protected:
    ~ProgramResources() = default;
};

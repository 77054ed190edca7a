#pragma once
// The texts of one module (the main program, a plug-in) by string id: the
// string table of the module's built-in resources (resourcemodule.h) answers
// until the module installs its own lookup at start, usually the string
// table of its language bundle followed by the translation table.
//
// Nothing is read before the first lookup, so a module may keep its object at
// namespace scope: Qt registers compiled-in resources from static
// initializers, in an order nobody controls. One object per module; it
// cannot be copied.

#include "platform/resourcemodule.h"

#include <QString>

#include <functional>
#include <memory>
#include <mutex>

namespace platform {

class ModuleStrings
{
public:
    explicit ModuleStrings(const QString &moduleName);

    // The text of the built-in string table; empty for an unknown id or when
    // the module's resources are not linked in.
    QString builtin(int id) const;
    // The installed lookup's text, else builtin(id).
    QString get(int id) const;
    // An empty function restores the built-in texts.
    void setLookup(std::function<QString(int)> lookup);

private:
    const ResourceModule &module() const;

    QString m_moduleName;
    mutable std::once_flag m_read;
    mutable std::unique_ptr<ResourceModule> m_module;
    std::function<QString(int)> m_lookup;
};

}  // namespace platform

/*
 * Keeps one module's name and creates its ResourceModule only on the first string request, under
 * std::call_once so concurrent first calls create it once; get prefers the installed lookup over
 * that built-in table.
 */
#include "platform/modulestrings.h"

namespace platform {

ModuleStrings::ModuleStrings(const QString &moduleName) : m_moduleName(moduleName)
{
}

const ResourceModule &ModuleStrings::module() const
{
    std::call_once(m_read, [this] { m_module = std::make_unique<ResourceModule>(m_moduleName); });
    return *m_module;
}

QString ModuleStrings::builtin(int id) const
{
    return module().string(id);
}

QString ModuleStrings::get(int id) const
{
    return m_lookup ? m_lookup(id) : builtin(id);
}

void ModuleStrings::setLookup(std::function<QString(int)> lookup)
{
    m_lookup = std::move(lookup);
}

}  // namespace platform

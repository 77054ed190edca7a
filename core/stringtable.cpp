/*
 * Forwards each string-id call to one module-wide platform::ModuleStrings for "VarnexExe", so all
 * callers share one lookup.
 */
#include "core/stringtable.h"

#include "platform/modulestrings.h"

namespace {

platform::ModuleStrings g_strings(QStringLiteral("VarnexExe"));

}  // namespace

QString BuiltinString(int id)
{
    return g_strings.builtin(id);
}

QString GetString(int id)
{
    return g_strings.get(id);
}

void SetStringLookup(std::function<QString(int)> lookup)
{
    g_strings.setLookup(std::move(lookup));
}

#include "core/stringtable.h"

#include "platform/resourcemodule.h"

namespace {

std::function<QString(int)> g_lookup;

}  // namespace

QString BuiltinString(int id)
{
    static const platform::ResourceModule program(QStringLiteral("VarnexExe"));
    return program.string(id);
}

QString GetString(int id)
{
    return g_lookup ? g_lookup(id) : BuiltinString(id);
}

void SetStringLookup(std::function<QString(int)> lookup)
{
    g_lookup = std::move(lookup);
}

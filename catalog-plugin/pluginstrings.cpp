/*
 * Thin wrappers over one module-wide string table named "Varnex". GetString answers through the
 * table's installed lookup, BuiltinString asks its built-in texts, and ErrorMessage turns a source
 * name and line number into an error prompt.
 */
#include "catalog-plugin/pluginstrings.h"

#include "platform/modulestrings.h"
#include "platform/prompt.h"
#include "platform/stringformat.h"

namespace varnex {

namespace {

// The built-in texts: resources/strings.vrc.
platform::ModuleStrings g_strings(QStringLiteral("Varnex"));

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

void ErrorMessage(QStringView source, int line)
{
    platform::showMessage(platform::sformat(u"Error: File:%s, Line:%d", source, line), platform::PromptIcon::Error);
}

}  // namespace varnex

/*
 * Hands out one function-local static module, so every caller gets the same instance.
 */
#include "designer/gui/formwerkresources.h"

const platform::ResourceModule &FormwerkResources()
{
    static const platform::ResourceModule module(QStringLiteral("Formwerk"));
    return module;
}

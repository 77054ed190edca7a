/*
 * Holds the registry singleton and the table of two free functions handed to plug-ins, each of
 * which forwards its call to the singleton inside GuardBoundary. Lookups scan the entries in
 * registration order and stop at the first key match, and registration refuses a key already
 * present, so the first registrant keeps answering.
 */
#include "core/functionregistry.h"

namespace {

std::intptr_t registerFunction(std::intptr_t ownerId, std::intptr_t subId, std::intptr_t functionId,
                               PlugInFunction callback)
{
    return GuardBoundary(
        [&] { return CFunctionRegistry::Instance().RegisterFunction(ownerId, subId, functionId, callback); });
}

std::intptr_t callFunction(std::intptr_t ownerId, std::intptr_t subId, std::intptr_t functionId, std::intptr_t a,
                           std::intptr_t b, std::intptr_t c, std::intptr_t d)
{
    return GuardBoundary(
        [&] { return CFunctionRegistry::Instance().CallFunction(ownerId, subId, functionId, a, b, c, d); });
}

// Positional initialisation: the registering function comes first, then the calling one, in the
// order of HostFunctionTable's members.
const HostFunctionTable kHostFunctionTable = {registerFunction, callFunction};

}  // namespace

CFunctionRegistry &CFunctionRegistry::Instance()
{
    // Function-local static: constructed on first use and kept until the process ends.
    static CFunctionRegistry registry;
    return registry;
}

const HostFunctionTable *CFunctionRegistry::GetHostFunctionTable()
{
    return &kHostFunctionTable;
}

std::intptr_t CFunctionRegistry::RegisterFunction(std::intptr_t ownerId, std::intptr_t subId, std::intptr_t functionId,
                                                  PlugInFunction callback)
{
    if (!callback)
        return 1;
    if (Find(ownerId, subId, functionId))
        return -1;
    // Appended at the end, so registration order is what Find's first-match scan sees.
    m_entries.append(FunctionEntry{ownerId, subId, functionId, callback});
    return 0;
}

std::intptr_t CFunctionRegistry::CallFunction(std::intptr_t ownerId, std::intptr_t subId, std::intptr_t functionId,
                                              std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                              std::intptr_t d) const
{
    // The callback is taken out first: it may register further entries,
    // which can move the list.
    const FunctionEntry *entry = Find(ownerId, subId, functionId);
    if (!entry)
        return -1;
    const PlugInFunction callback = entry->Callback;
    return callback(a, b, c, d);
}

void CFunctionRegistry::Clear()
{
    // Also drops the host's own entries; afterwards every call answers -1 until something
    // registers again.
    m_entries.clear();
}

const FunctionEntry *CFunctionRegistry::Find(std::intptr_t ownerId, std::intptr_t subId,
                                             std::intptr_t functionId) const
{
    // A few dozen entries: a linear scan from the first.
    for (const FunctionEntry &entry : m_entries)
        if (entry.OwnerId == ownerId && entry.SubId == subId && entry.FunctionId == functionId)
            return &entry;
    return nullptr;
}

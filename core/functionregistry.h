#pragma once
// The process-wide function registry through which the main program and the
// plug-in libraries call each other. Entries are keyed by (owner id, sub id,
// function id) and kept in registration order; the first entry with a key
// answers its calls.
//
// Entries are never removed one by one: Clear empties the registry at
// shut-down, host functions included, before the plug-in libraries are
// freed. One thread only; a callback may register or call while it runs.

#include "plugin-interface/plugininterface.h"

#include <QList>

#include <cstdint>

class CFunctionRegistry
{
public:
    // The process's registry and the table of its two entry points that the
    // host hands to every plug-in; both live as long as the process.
    static CFunctionRegistry &Instance();
    static const HostFunctionTable *GetHostFunctionTable();

    // 0 appended; -1 when an entry with the key exists (it stays the one that
    // answers); 1 for a null callback or when the entry cannot be stored.
    std::intptr_t RegisterFunction(std::intptr_t ownerId, std::intptr_t subId, std::intptr_t functionId,
                                   PlugInFunction callback);
    // The answer of the first entry with the key, unchanged; -1 when there is
    // none (a callback's own -1 looks the same).
    std::intptr_t CallFunction(std::intptr_t ownerId, std::intptr_t subId, std::intptr_t functionId, std::intptr_t a,
                               std::intptr_t b, std::intptr_t c, std::intptr_t d) const;
    void Clear();

    qsizetype GetCount() const { return m_entries.size(); }
    const QList<FunctionEntry> &GetEntries() const { return m_entries; }

private:
    const FunctionEntry *Find(std::intptr_t ownerId, std::intptr_t subId, std::intptr_t functionId) const;

    QList<FunctionEntry> m_entries;
};

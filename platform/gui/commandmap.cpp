/*
 * Stores each id's handler and updater in an ordered map, and walks chains of maps to run a
 * command or ask its state. A map that has an id claims it even when its handler or updater is
 * empty.
 */
#include "platform/gui/commandmap.h"

namespace platform {

void CommandMap::add(int id, Handler run, Updater update)
{
    m_entries[id] = Entry{std::move(run), std::move(update)};
}

void CommandMap::remove(int id)
{
    m_entries.erase(id);
}

bool CommandMap::run(int id) const
{
    const auto it = m_entries.find(id);
    if (it == m_entries.end())
        return false;
    // A copy: the handler may change this map (a document closing itself).
    const Handler handler = it->second.run;
    if (handler)
        handler();
    return true;
}

std::optional<CmdUI> CommandMap::state(int id) const
{
    const auto it = m_entries.find(id);
    if (it == m_entries.end())
        return std::nullopt;
    // Without an updater, the command stays enabled with no check mark.
    CmdUI ui;
    if (it->second.update)
        it->second.update(ui);
    return ui;
}

bool routeCommand(const std::vector<const CommandMap *> &chain, int id)
{
    for (const CommandMap *map : chain)
        if (map && map->run(id))
            return true;
    return false;
}

CmdUI routeCommandState(const std::vector<const CommandMap *> &chain, int id)
{
    for (const CommandMap *map : chain)
        if (map)
            if (const std::optional<CmdUI> ui = map->state(id))
                return *ui;
    CmdUI none;
    none.enabled = false;
    return none;
}

}  // namespace platform

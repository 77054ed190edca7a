#pragma once
// Commands by numeric id, as menus, tool bars and accelerators send them.
//
// Each object that handles commands (application, main frame, document,
// view) keeps a CommandMap; the frame routes a command along a chain of maps
// (active view, its document, the frame, the application) and the first map
// that has the id runs it. A command no map has is disabled in menus and tool
// bars, as the class library of the original did.

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace platform {

// The state a handler gives its menu item or tool button.
struct CmdUI
{
    bool enabled = true;
    std::optional<bool> checked;  // set for items that show a check mark
};

class CommandMap
{
public:
    using Handler = std::function<void()>;
    using Updater = std::function<void(CmdUI &)>;

    // A later entry for the same id replaces the earlier one.
    void add(int id, Handler run, Updater update = {});
    void remove(int id);
    bool contains(int id) const { return m_entries.count(id) != 0; }

    // Runs the command; false when the map does not have it.
    bool run(int id) const;
    // The command's state; no value when the map does not have it.
    std::optional<CmdUI> state(int id) const;

private:
    struct Entry
    {
        Handler run;
        Updater update;
    };
    std::map<int, Entry> m_entries;
};

// The first map in `chain` (null entries are skipped) that has the id runs it.
bool routeCommand(const std::vector<const CommandMap *> &chain, int id);
// The state from the first map that has the id; disabled when none has it.
CmdUI routeCommandState(const std::vector<const CommandMap *> &chain, int id);

}  // namespace platform

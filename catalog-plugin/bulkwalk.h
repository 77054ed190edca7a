#pragma once
// The walk of the bulk changes over the project's positions: the marked ones
// (host function 4) or all (host function 5 from 0 until it fails). Each
// catalog combination or complete device is read into a combination, handed
// to the action, checked and, when the action asks for it, put back in place
// without renumbering (host function 2); host function 6 renumbers once at
// the end. Positions of other kinds are passed over untouched.
//
// A refused replacement stops the walk: the positions not reached yet stay as
// they were; host function 6 still runs for those already replaced.

#include "catalog-plugin/changerule.h"

#include <cstdint>
#include <functional>
#include <vector>

class CCatalog;
class CKombination;
class CMemStream;

namespace varnex {

class CExeFunctions;

class CBulkWalk
{
public:
    // True when the position is to be sent back.
    using Action = std::function<bool(CKombination &kombination)>;

    struct Result
    {
        int sent = 0;
        int unreadable = 0;         // positions whose data did not read (passed over)
        bool replaceFailed = false; // the host refused a replacement; the walk stopped there
        bool refreshFailed = false; // host function 6 failed
        bool Failed() const { return unreadable != 0 || replaceFailed || refreshFailed; }
    };

    // Neither is owned. The walk leaves `exe` in replace mode.
    CBulkWalk(CCatalog &catalog, CExeFunctions &exe) : m_catalog(catalog), m_exe(exe) {}

    Result Run(bool markedOnly, const Action &action);

    // The three actions. New insert and frame range-colours (every position sent back).
    static Action ChangeRangeColours(std::uint32_t insertRangeColour, std::uint32_t frameRangeColour);
    // The rules of a change-devices action (only changed positions sent back).
    static Action ChangeDevices(std::vector<ChangeRule> rules);
    // Takes over the options the check changed (every position sent back).
    static Action AckChanges();

private:
    // False when the walk is to stop.
    bool Process(std::uint32_t index, CMemStream &container, const Action &action, Result &result);

    CCatalog &m_catalog;
    CExeFunctions &m_exe;
};

}  // namespace varnex

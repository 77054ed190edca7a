#pragma once
// The walk of the bulk changes over the project's positions: the marked ones
// (host function 4) or all (host function 5 from 0 until it fails). Each
// catalog combination or complete device is read into a combination, handed
// to the action, checked and, when the action asks for it, put back in place
// without renumbering (host function 2); host function 6 renumbers once at
// the end. Positions of other kinds are passed over untouched.
//
// A position that cannot be changed (its data does not read, or the host
// refuses the replacement) is counted and passed over; the walk goes on with
// the next one and host function 6 still runs once at the end.

#include "catalog-plugin/changerule.h"

#include <QStringList>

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
        int failed = 0;             // positions that could not be changed (passed over)
        QStringList failedNumbers;  // the position numbers of the first few of them
        bool refreshFailed = false; // host function 6 failed
        bool Failed() const { return failed != 0 || refreshFailed; }
    };

    // How many positions of a walk names at most in its report.
    static constexpr int kNamedFailures = 5;

    // Neither is owned. The walk leaves `exe` in replace mode.
    CBulkWalk(CCatalog &catalog, CExeFunctions &exe) : m_catalog(catalog), m_exe(exe) {}

    Result Run(bool markedOnly, const Action &action);

    // The one message of a walk with failed positions: their count and the
    // first numbers; empty when every position was done.
    static QString FailureText(const Result &result);

    // The three actions. New insert and frame range-colours (every position sent back).
    static Action ChangeRangeColours(std::uint32_t insertRangeColour, std::uint32_t frameRangeColour);
    // The rules of a change-devices action (only changed positions sent back).
    static Action ChangeDevices(std::vector<ChangeRule> rules);
    // Takes over the options the check changed (every position sent back).
    static Action AckChanges();

private:
    // False when the position could not be changed.
    bool Process(std::uint32_t index, CMemStream &container, const Action &action, Result &result);
    void CountFailure(std::uint32_t index, Result &result);

    CCatalog &m_catalog;
    CExeFunctions &m_exe;
};

}  // namespace varnex

#pragma once
// One rule of a device change action and the engine that applies an ordered
// list of them to a combination: which segments a rule looks at (its type
// against the combination's kind), when a segment matches (device listed,
// required extras set, excluded extras clear), and what a match changes.

#include <cstdint>
#include <vector>

class CKombination;

struct ChangeRule
{
    std::int32_t type = 0;                 // 1 inserts, 2 complete device, 3 frame
    std::vector<std::int32_t> devices;     // empty: matches nothing
    std::int32_t requiredExtras = 0;
    std::int32_t excludedExtras = 0;
    std::int32_t newDevice = 0;            // 0 keeps the device
    std::int32_t addedExtras = 0;
    std::int32_t toggledExtras = 0;
    std::int32_t setExtras = 0;
    bool setExtrasFlag = false;

    bool operator==(const ChangeRule &) const = default;
};

// Applies the rules in order (later rules see what earlier ones changed);
// true when any segment matched a rule.
bool ApplyChangeRules(const std::vector<ChangeRule> &rules, CKombination &kombination);

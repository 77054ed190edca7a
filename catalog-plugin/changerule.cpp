/*
 * Applies change rules to the segments of a combination. Each rule picks a segment range from its
 * type and the combination's kind, and every segment in that range whose device and extras match
 * is changed at once.
 */
#include "catalog-plugin/changerule.h"

#include "catalog-plugin/kombination.h"

#include <algorithm>

namespace {

bool matches(const ChangeRule &rule, const CSegment &segment)
{
    // Extras are compared as unsigned bit masks: for example, required 0x5 needs bits 0 and 2 set.
    const auto required = std::uint32_t(rule.requiredExtras);
    const auto excluded = std::uint32_t(rule.excludedExtras);
    return std::find(rule.devices.begin(), rule.devices.end(), std::int32_t(segment.deviceId)) != rule.devices.end()
           && (segment.extras & required) == required && (segment.extras & excluded) == 0;
}

void change(const ChangeRule &rule, CSegment &segment)
{
    if (rule.newDevice != 0)
        segment.deviceId = std::uint32_t(rule.newDevice);
    segment.extras |= std::uint32_t(rule.addedExtras);
    // The steps run add, then toggle, then set; a set rule overwrites the result of both.
    segment.extras ^= std::uint32_t(rule.toggledExtras);
    if (rule.setExtrasFlag)
        segment.extras = std::uint32_t(rule.setExtras);
}

}  // namespace

bool ApplyChangeRules(const std::vector<ChangeRule> &rules, CKombination &k)
{
    bool changed = false;
    for (const ChangeRule &rule : rules) {
        // The default range, 0 to -1, is empty, so a rule whose type does not fit the
        // combination's kind changes nothing.
        int first = 0, last = -1;
        if (rule.type == 1 && k.IsCombination()) {
            first = 1;
            // Inserts run from segment 1 up to the insert count, clipped to the last segment.
            last = std::min<int>(int(k.InsertCount()), k.SegmentCount() - 1);
        } else if (rule.type == 2 && k.IsCompleteDevice()) {
            first = last = 1;
        } else if (rule.type == 3 && k.IsCombination()) {
            first = last = 0;
        }
        for (int i = first; i <= last && i < k.SegmentCount(); ++i) {
            CSegment &segment = k.Segment(i);
            if (!matches(rule, segment))
                continue;
            change(rule, segment);
            changed = true;
        }
    }
    return changed;
}

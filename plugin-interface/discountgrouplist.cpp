#include "plugin-interface/discountgrouplist.h"

bool WriteDiscountGroupList(CMemStream &target, const DiscountGroupList &groups)
{
    target.Truncate(0);
    target.WriteDWord(std::uint32_t(groups.size()));
    for (const DiscountGroupName &group : groups) {
        target.WriteString(group.DiscountGroup);
        target.WriteString(group.Producer);
    }
    return true;
}

bool ReadDiscountGroupList(CMemStream &source, DiscountGroupList &groups)
{
    groups.clear();
    source.Seek(0);
    source.ClearFailed();
    std::uint32_t count = 0;
    source.ReadDWord(count);
    if (source.Failed())
        return false;
    // The loop ends at the end of the data whatever the count says: every
    // pair takes at least its two count words.
    for (std::uint32_t i = 0; i < count; ++i) {
        DiscountGroupName group;
        if (!source.ReadStringW(group.DiscountGroup) || !source.ReadStringW(group.Producer))
            return false;
        groups.append(std::move(group));
    }
    return true;
}

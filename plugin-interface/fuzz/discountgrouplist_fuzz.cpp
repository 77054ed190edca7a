// The discount-group list a plug-in answers with, on arbitrary bytes: never
// more pairs than the bytes can hold.
#include "plugin-interface/discountgrouplist.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    CMemStream in;
    in.SetContent(data, std::uint32_t(size));
    DiscountGroupList groups;
    ReadDiscountGroupList(in, groups);
    // Every pair takes its two count words.
    if (std::uint64_t(groups.size()) * 8 > size)
        std::abort();
    return 0;
}

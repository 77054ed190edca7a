#pragma once
// The answer of a plug-in to the discount-group request (callback 5): the
// discount groups its articles carry, each with its producer.
//
// Layout: u32 count, then per group the discount group and the producer
// (strings in the current form). No version word precedes the count.

#include "plugin-interface/memstream.h"

#include <QList>
#include <QString>

struct DiscountGroupName
{
    QString DiscountGroup;
    QString Producer;

    bool operator==(const DiscountGroupName &) const = default;
};

using DiscountGroupList = QList<DiscountGroupName>;

// Empties the target first; true.
bool WriteDiscountGroupList(CMemStream &target, const DiscountGroupList &groups);
// Reads from position 0 into `groups` (emptied first). True when the whole
// list was read; false when the stream ends before its count is reached, and `groups`
// then holds the pairs that were complete before the end.
bool ReadDiscountGroupList(CMemStream &source, DiscountGroupList &groups);

#pragma once
// The cells of one sheet as its row blocks, in row order.

#include <vector>

#include "exchange/biffrowblock.h"

class BiffCellTable
{
public:
    quint64 RecordSize() const;
    quint64 Write(uchar *out) const;

    std::vector<BiffRowBlock> m_blocks;
};

#pragma once
// One node of the storage tree that the compound-file writer keeps beside the
// directory entries: which entry it is and which entries a storage holds.

#include <QtGlobal>

#include <memory>
#include <vector>

struct CfbDirTree
{
    CfbDirTree *parent = nullptr;  // none for the root
    quint32 entryNumber = 0;
    std::vector<std::unique_ptr<CfbDirTree>> children;  // in entry-number order
};

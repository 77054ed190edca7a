#pragma once
// The kinds of row a form can lay out, in the order the row page lists them:
// column header, general row, the positions of each plug-in and the closing lines.

#include "core/formlayout.h"

#include <QString>

#include <span>
#include <vector>

struct RowKind
{
    const char16_t *Name;  // passes the text lookup when shown
    int PlugInTyp;
    int PlugInPositionID;
};

std::span<const RowKind> RowKinds();

// The layout of exactly this pair; null when the form has none.
RowLayout *FindRowLayout(std::vector<RowLayout> &rows, const RowKind &kind);
const RowLayout *FindRowLayout(const std::vector<RowLayout> &rows, const RowKind &kind);

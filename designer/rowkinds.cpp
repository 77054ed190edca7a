/*
 * Holds the fixed table of row kinds and finds a form's layout for a kind by matching both its
 * plug-in type and its position id. RowKinds hands out the table as a span over static storage, so
 * callers and tests may index it by position. Both FindRowLayout overloads share one search
 * template, so the mutable and const lookups always agree.
 */
#include "designer/rowkinds.h"

#include "print/formrowkind.h"

#include <algorithm>
#include <array>

namespace {

// The order is the order the row page lists; callers and tests index into it, so inserting an
// entry shifts every later index. Main-program rows take their pair from FormRowKind, while
// plug-in positions use small type and id numbers.
constexpr std::array<RowKind, 14> kRowKinds{{
    {u"Column header", FormRowKind::MainProgram, FormRowKind::ColumnHeader},
    {u"General", FormRowKind::MainProgram, FormRowKind::General},
    {u"Combination", 1, 1},
    {u"Full plate", 1, 2},
    {u"Component", 1, 3},
    {u"Title", 2, 1},
    {u"Title sum", 2, 2},
    {u"Free Item", 3, 1},
    {u"Text", 4, 1},
    {u"End: Net", FormRowKind::MainProgram, FormRowKind::ClosingNet},
    {u"End: VAT", FormRowKind::MainProgram, FormRowKind::ClosingTax},
    {u"End: Gross", FormRowKind::MainProgram, FormRowKind::ClosingGross},
    {u"End: Text", FormRowKind::MainProgram, FormRowKind::ClosingText},
    {u"End: Price group sums", FormRowKind::MainProgram, FormRowKind::PgSum},
}};

// Written once for const and mutable vectors; the pointer's constness follows the vector's. With
// duplicate pairs only the first match is found.
template <typename Rows>
auto findIn(Rows &rows, const RowKind &kind)
{
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const RowLayout &row) {
        return row.PlugInTyp == kind.PlugInTyp && row.PlugInPositionID == kind.PlugInPositionID;
    });
    // The pointer aims into the vector and dangles once the vector reallocates, as after a
    // push_back.
    return found == rows.end() ? nullptr : &*found;
}

}  // namespace

std::span<const RowKind> RowKinds()
{
    return kRowKinds;
}

RowLayout *FindRowLayout(std::vector<RowLayout> &rows, const RowKind &kind)
{
    return findIn(rows, kind);
}

const RowLayout *FindRowLayout(const std::vector<RowLayout> &rows, const RowKind &kind)
{
    return findIn(rows, kind);
}

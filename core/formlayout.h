#pragma once
// One print form in memory, as its form file holds it: page size, the font
// table, the objects and work areas of the first and the following pages, the
// work-area columns and the row layouts. The designer edits it; the main
// program reads it for printing and the exports. `FormFile` reads and writes it.
//
// Lengths are tenths of a millimetre (page objects and work areas from the
// page's top-left corner, columns from the work area's left edge, line
// positions below the row's top); font heights are points, line widths device
// pixels. Column and font numbers count from 0.

#include "core/logfont.h"

#include <QString>

#include <cstdint>
#include <vector>

// A rectangle; a right edge left of the left edge is kept as it is.
struct FormRect
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    friend bool operator==(const FormRect &, const FormRect &) = default;
};

// A text (with placeholders) or a picture placed on a page.
struct SiteObject
{
    FormRect Rect;
    std::int32_t FontNr = 0;      // index into the form's fonts
    std::int32_t TextAdjust = 0;  // 0 left, 1 right
    QString Value;                // the text, or the picture file's path
    bool IsPicture = false;
    LogFont Font;                 // the font FontNr names, as the reader found it

    friend bool operator==(const SiteObject &, const SiteObject &) = default;
};

// One column of the work area, from left to right.
struct WorkAreaColumn
{
    std::int32_t Typ = 0;  // 0 fixed width, 1 takes the rest of the width, 2 kept outside the rest
    std::int32_t left = 0;
    std::int32_t right = 0;

    friend bool operator==(const WorkAreaColumn &, const WorkAreaColumn &) = default;
};

// A text cell of a row layout over the columns FromColumn to ToColumn.
struct RowCell
{
    std::int32_t FromColumn = 0;
    std::int32_t ToColumn = 0;
    std::int32_t Adjust = 0;  // 0 left, 1 right
    std::int32_t FontNr = 0;
    QString Value;
    LogFont Font;

    friend bool operator==(const RowCell &, const RowCell &) = default;
};

// A horizontal line of a row layout.
struct RowLine
{
    std::int32_t FromColumn = 0;
    std::int32_t ToColumn = 0;
    std::int32_t PosY = 0;
    std::int32_t SizePixel = 0;

    friend bool operator==(const RowLine &, const RowLine &) = default;
};

// How the lines of one kind print: the kind (PlugInTyp, PlugInPositionID;
// PlugInTyp 0 for the form's own rows such as (0, 800) column header and
// (0, 0) general row), the space above and below, cells and lines.
struct RowLayout
{
    std::int32_t PlugInTyp = 0;
    std::int32_t PlugInPositionID = 0;
    std::int32_t DistanceBefore = 0;
    std::int32_t DistanceAfter = 0;
    std::vector<RowCell> Cells;
    std::vector<RowLine> Lines;

    friend bool operator==(const RowLayout &, const RowLayout &) = default;
};

struct FormLayout
{
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::vector<LogFont> Fonts;
    std::vector<SiteObject> Site1Objects;  // first page
    std::vector<SiteObject> Site2Objects;  // every following page
    FormRect WorkAreaSite1;
    FormRect WorkAreaSite2;
    std::vector<WorkAreaColumn> Columns;
    std::vector<RowLayout> Rows;

    // The font a font number stands for: a number outside the table takes
    // font 0, and a form without fonts the default font.
    const LogFont &FontFor(int fontNr) const;

    friend bool operator==(const FormLayout &, const FormLayout &) = default;
};

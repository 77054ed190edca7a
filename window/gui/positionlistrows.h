#pragma once
// The rows of the project window's positions list, built from the print
// lines of the project's positions (line i belongs to position i): one row
// per text record of a position, the first of them with number, quantity,
// state picture and prices; a blank row before every title but the first
// row and after every title sum; titles and title sums in bold.

#include "print/printline.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

class CProjectData;

struct PositionListRow
{
    // The list's columns by index (the list shows "Pos" before "Anzahl").
    enum Column : int {
        ColumnAmount = 0,       // "Anzahl", with the state picture
        ColumnNumber = 1,       // "Pos"
        ColumnDescription = 2,  // "Beschreibung": first string of a text record
        ColumnProgramme = 3,    // "Programm": its third string
        ColumnColour = 4,       // "Farbe": its fourth string
        ColumnUnitPrice = 5,    // "Einzelpreis"
        ColumnTotalPrice = 6,   // "Gesamtpreis"
        ColumnCount = 7,
    };
    // The state pictures of the list's image list.
    enum Image : int { ImageNone = 0, ImageOk = 1, ImageError = 2, ImageIncomplete = 3 };

    std::int32_t Position = -1;  // the position's index; -1 for a blank row
    std::int32_t Image = ImageNone;
    bool Bold = false;
    std::array<QString, ColumnCount> Texts;

    bool operator==(const PositionListRow &) const = default;
};

// Style flags of a position's rows.
enum PositionRowStyle : std::uint32_t { RowBold = 1, RowBlankAfter = 4, RowBlankBefore = 8 };

// The style of the rows of a position by its plug-in and kind: titles
// (2, 1) bold with a blank row before, title sums (2, 2) bold with a blank
// row after, anything else of plug-in 2 bold.
std::uint32_t GetRowStyle(std::int32_t plugInTyp, std::int32_t plugInPositionId);

// The picture of a line's State: 1 ok, 2 error, 4 incomplete, else none.
std::int32_t StateImage(std::int32_t state);

// The rows of a project's lines and the states 1, 2 and 4 of the lines or'd together.
struct PositionListData
{
    QList<PositionListRow> Rows;
    std::int32_t States = 0;
};

// Prices are shown only for a PriceMode other than 0. A position whose
// container cannot be read is reported as a program fault and its row keeps
// number, quantity and prices without texts.
PositionListData BuildPositionListRows(const CProjectData &project, const QList<PrintLine> &lines,
                                       std::uint32_t priceMode);

#pragma once
// Puts form content on a canvas: PrintPositionRow one print line with its row
// layout, PrintPgSummenRow one price-group sum line as a table row,
// PrintSiteObjects the text and picture objects of a page. The page layout
// calls the row routines in measure mode to learn how far each line moves the
// cursor, and the page printing calls them again in draw mode with the same
// arithmetic, so each line lands where the layout put it.
//
// The cursor is the current work area in device pixels: its top is the
// vertical position that every row moves down, left and right are the work
// area's edges, bottom is the page break limit. Form lengths (tenths of a
// millimetre) become v x dpi / 254 pixels, truncated.

#include "print/printcanvas.h"
#include "print/placeholderreplacer.h"
#include "print/printdata.h"
#include "print/printline.h"

#include "core/formlayout.h"
#include "core/pgsumline.h"

#include <QString>

#include <vector>

class CFormTemplate;

class CRowRenderer
{
public:
    enum class Mode { Measure, Draw };

    // Not owned; all three must outlive the renderer. `formFolder` (ending
    // with "/") is where relative and old Windows picture paths are found.
    CRowRenderer(const CFormTemplate &form, const CPlaceholderReplacer &replacer, const PrintData &data,
                 const QString &formFolder);

    // Finds the line's row (a kind without its own row takes the general row
    // (0, 0)); no row: nothing happens. Each cell's text is word-broken in
    // its columns; a word wider than the cell prints "###". Lines reach
    // SizePixel down from their PosY. The cursor's top moves below the
    // tallest cell or line plus DistanceAfter.
    void PrintPositionRow(CPrintCanvas &canvas, const PrintPageInfo &page, DeviceRect &cursor,
                          const PrintLine &line, Mode mode) const;

    // The form's row (0, 1005), or three built-in cells (producer, price
    // group, sum right-aligned) with the general row's first font. Cells sit
    // side by side, each as wide as `widths[i]`: measuring widens the entry to
    // the cell text plus one "H", drawing uses it. The line at `index` 0
    // gets an empty line above it.
    void PrintPgSummenRow(CPrintCanvas &canvas, const PrintPageInfo &page, DeviceRect &cursor,
                          const PgSumLine &line, std::vector<int> &widths, Mode mode, int index) const;

    // The first-page objects on page 1, the following-pages objects on
    // every other page. Texts may run below their rectangle.
    void PrintSiteObjects(CPrintCanvas &canvas, const PrintPageInfo &page) const;

    // A form rectangle in device pixels.
    DeviceRect ToDevice(const CPrintCanvas &canvas, const FormRect &rect) const;
    // The font index the canvas uses for a form's FontNr: 0 outside the fonts.
    int FontIndex(int fontNr) const;

    // The file a picture object names. Old forms hold Windows paths ("C:\...",
    // "..\logo.bmp"): those and relative paths are looked up in the form
    // folder, the Windows ones by their file name alone.
    static QString ResolvePicturePath(const QString &value, const QString &formFolder);

private:
    const CFormTemplate &m_form;
    const CPlaceholderReplacer &m_replacer;
    const PrintData &m_data;
    QString m_formFolder;
};

// A form length (tenths of a millimetre) in pixels at `dpi`, truncated towards zero.
int FormToPixels(int length, int dpi);

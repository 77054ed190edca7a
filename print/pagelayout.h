#pragma once
// One print run through a form: the print data of the project, every line
// laid out on pages, and the drawing of any page. A printer job, the preview
// and the tests run the same sequence: set the run's data (Data: the chosen
// form, date, article-number choice), Begin on the device's canvas, then
// PrintPage for the pages wanted, in any order.
//
// Layout: the column header opens every page's work area (the first page's
// work area on page 1, the following pages' on the others); a line that runs
// below the work area moves to the next page whole; the closing net, VAT and
// gross lines move together; the closing text and the price-group sums
// follow. Drawing repeats the same row arithmetic page by page.

#include "print/printcanvas.h"
#include "print/rowrenderer.h"
#include "print/placeholderreplacer.h"
#include "print/printdata.h"
#include "print/printline.h"

#include "core/pgsumline.h"

#include <QList>
#include <QString>

#include <vector>

class CFormTemplate;
class CPrintDataBuilder;

class CPageLayout
{
public:
    // Not owned; both must outlive the layout. `formFolder` ends with "/".
    CPageLayout(const CFormTemplate &form, const CPlaceholderReplacer &replacer, const QString &formFolder);
    virtual ~CPageLayout();
    CPageLayout(const CPageLayout &) = delete;
    CPageLayout &operator=(const CPageLayout &) = delete;

    // The run's settings and totals; the caller sets Form, Date and
    // HideArticleNumbers before Begin.
    PrintData &Data() { return m_data; }
    const PrintData &Data() const { return m_data; }

    // Builds the print data for Data().Form and lays it out. False when the
    // builder failed or the layout ran out of memory: the user has been told
    // and there is nothing to print (PageCount 0).
    bool Begin(CPrintCanvas &canvas, const CPrintDataBuilder &builder, double vatRate);

    // The layout of lines built elsewhere: the device's resolution and the
    // form's fonts go to the canvas, the totals into Data() (with the form's
    // VAT bit the total includes VAT), each line gets its page.
    void Layout(CPrintCanvas &canvas, QList<PrintLine> lines, QList<PgSumLine> pgSumLines, double total,
                double vatRate);

    // Pages laid out by the last Begin or Layout; 0 before.
    int PageCount() const { return m_pageCount; }
    // Draws page `page` (from 1): its objects, the column header, then its
    // lines, closing lines and price-group sums.
    void PrintPage(CPrintCanvas &canvas, int page) const;

    const QList<PrintLine> &Lines() const { return m_lines; }
    // The own lines net, VAT, gross and text (FormRowKind::Closing*), as the form asks.
    const QList<PrintLine> &ClosingLines() const { return m_closingLines; }
    const QList<PgSumLine> &PgSumLines() const { return m_pgSumLines; }

    static PrintLine KindLine(int plugInTyp, int plugInPositionID);
    // A line of the layout's own rows (FormRowKind::MainProgram, `plugInPositionID`).
    static PrintLine OwnLine(int plugInPositionID);

private:
    DeviceRect WorkArea(const CPrintCanvas &canvas, int page) const;
    // Starts the next page: its work area and its column header.
    void NextPage(CPrintCanvas &canvas, DeviceRect &cursor, int &page) const;

    const CFormTemplate &m_form;
    PrintData m_data;
    CRowRenderer m_renderer;
    QList<PrintLine> m_lines;
    QList<PrintLine> m_closingLines;
    QList<PgSumLine> m_pgSumLines;
    std::vector<int> m_pgSumWidths;
    int m_pageCount = 0;
};

/*
 * Builds a run's print lines, gives each line, closing line and price-group sum a page by
 * measuring it through the row renderer, and later draws any one page with the same rows in draw
 * mode. Begin resets the run and passes the builder's lines to Layout. Layout fills m_lines,
 * m_closingLines and m_pgSumLines in page order and puts the totals into m_data. PrintPage only
 * reads those lists, so it needs a finished Begin or Layout. Measuring and drawing both start a
 * page at its work area below the column header, so both reach the same positions.
 */
#include "print/pagelayout.h"

#include "print/formrowkind.h"
#include "print/formtemplate.h"
#include "print/printdatabuilder.h"

#include "plugin-interface/pricemode.h"
#include "platform/prompt.h"

#include <algorithm>
#include <new>

namespace {

// A form without fonts prints in 10-point Arial.
std::vector<LogFont> jobFonts(const CFormTemplate &form)
{
    if (form.Fonts().empty())
        return {LogFont()};
    return form.Fonts();
}

}  // namespace

CPageLayout::CPageLayout(const CFormTemplate &form, const CPlaceholderReplacer &replacer, const QString &formFolder)
    : m_form(form), m_renderer(form, replacer, m_data, formFolder)
{
}

CPageLayout::~CPageLayout() = default;

// Only the kind and the position id are set; every other field keeps PrintLine's defaults.
PrintLine CPageLayout::KindLine(int plugInTyp, int plugInPositionID)
{
    PrintLine line;
    line.PlugInTyp = plugInTyp;
    line.PlugInPositionID = plugInPositionID;
    return line;
}

PrintLine CPageLayout::OwnLine(int plugInPositionID)
{
    return KindLine(FormRowKind::MainProgram, plugInPositionID);
}

bool CPageLayout::Begin(CPrintCanvas &canvas, const CPrintDataBuilder &builder, double vatRate)
{
    // Cleared before building, so a Begin that fails leaves PageCount 0 and no lines from an
    // earlier run for PrintPage to draw.
    m_pageCount = 0;
    m_lines.clear();
    m_closingLines.clear();
    m_pgSumLines.clear();
    try {
        QList<PrintLine> lines;
        QList<PgSumLine> pgSumLines;
        double total = 0;
        // A builder that stopped has told the user why; a cut-off bill is not printed.
        if (!builder.CreatePrintData(m_data.Form, m_form.HasSourcePosNr(), !m_data.HideArticleNumbers, lines, total,
                                     nullptr, &pgSumLines))
            return false;
        // Merges the price-group lines in place; the form's EndPGSumWithTax makes each line's Sum
        // its gross instead of its net.
        CPrintDataBuilder::CreatePgSummenData(pgSumLines, m_data.Form.EndPGSumWithTax != 0);
        Layout(canvas, std::move(lines), std::move(pgSumLines), total, vatRate);
        return true;
    } catch (const std::bad_alloc &) {
        m_pageCount = 0;
        platform::showMessage(QStringLiteral("Error OnBeginPrinting"), platform::PromptIcon::Error);
        return false;
    }
}

DeviceRect CPageLayout::WorkArea(const CPrintCanvas &canvas, int page) const
{
    // Page 1 uses the first site's work area and every later page the second, converted by the
    // renderer for this canvas.
    return m_renderer.ToDevice(canvas, page == 1 ? m_form.WorkAreaSite1() : m_form.WorkAreaSite2());
}

void CPageLayout::NextPage(CPrintCanvas &canvas, DeviceRect &cursor, int &page) const
{
    ++page;
    cursor = WorkArea(canvas, page);
    // Measuring the header here leaves the cursor where the header drawn by PrintPage will leave
    // it on this page.
    m_renderer.PrintPositionRow(canvas, PrintPageInfo{page, page}, cursor, OwnLine(FormRowKind::ColumnHeader),
                                CRowRenderer::Mode::Measure);
}

void CPageLayout::Layout(CPrintCanvas &canvas, QList<PrintLine> lines, QList<PgSumLine> pgSumLines, double total,
                         double vatRate)
{
    using Mode = CRowRenderer::Mode;
    m_lines = std::move(lines);
    m_pgSumLines = std::move(pgSumLines);
    m_closingLines.clear();
    m_pgSumWidths.clear();
    // The renderer holds a reference to m_data from construction, so the resolution and fonts must
    // be set before the first measurement.
    m_data.DpiX = canvas.DpiX();
    m_data.DpiY = canvas.DpiY();
    canvas.SetFonts(jobFonts(m_form));

    int page = 1;
    DeviceRect cursor = WorkArea(canvas, page);
    // The page count is not known while laying out, so each PrintPageInfo here gives the current
    // page as both page and count; PrintPage later passes the real count.
    m_renderer.PrintPositionRow(canvas, PrintPageInfo{page, page}, cursor, OwnLine(FormRowKind::ColumnHeader),
                                Mode::Measure);

    // Measures one line; below the work area it starts the next page and is measured there.
    const auto place = [&](const auto &measure) {
        measure(cursor, page);
        if (cursor.top > cursor.bottom) {
            NextPage(canvas, cursor, page);
            measure(cursor, page);
        }
    };

    for (PrintLine &line : m_lines) {
        place([&](DeviceRect &c, int p) {
            m_renderer.PrintPositionRow(canvas, PrintPageInfo{p, p}, c, line, Mode::Measure);
        });
        // Read after place, so this is the page on which the line was last measured.
        line.Page = page;
    }

    const FormEntry &form = m_data.Form;
    if (form.PriceMode & PRICEMODE_WITH_VAT) {
        m_data.TotalGross = total;
        // Total 119 at 19 %: net 119 × 100 / 119 = 100, VAT 19, gross 119.
        m_data.TotalNet = total * 100 / (vatRate + 100);
        m_data.TotalTax = m_data.TotalGross - m_data.TotalNet;
    } else {
        m_data.TotalNet = total;
        // Total 100 at 19 %: VAT 19 × 100 × 0.01 = 19, gross 119.
        m_data.TotalTax = vatRate * total * 0.01;
        m_data.TotalGross = m_data.TotalNet + m_data.TotalTax;
    }

    // Net, VAT and gross stay together: when the last of them runs over, all go.
    if (form.EndNetto)
        m_closingLines.append(OwnLine(FormRowKind::ClosingNet));
    if (form.EndTax)
        m_closingLines.append(OwnLine(FormRowKind::ClosingTax));
    if (form.EndBrutto)
        m_closingLines.append(OwnLine(FormRowKind::ClosingGross));
    // A second call from place, on the next page, overwrites the Page of all these lines, which is
    // how they stay together.
    const auto measureClosing = [&](DeviceRect &c, int p) {
        for (PrintLine &line : m_closingLines) {
            m_renderer.PrintPositionRow(canvas, PrintPageInfo{p, p}, c, line, Mode::Measure);
            line.Page = p;
        }
    };
    if (!m_closingLines.isEmpty())
        place(measureClosing);

    if (form.EndText) {
        PrintLine text = OwnLine(FormRowKind::ClosingText);
        place([&](DeviceRect &c, int p) {
            m_renderer.PrintPositionRow(canvas, PrintPageInfo{p, p}, c, text, Mode::Measure);
        });
        // Appended after net, VAT and gross and never on an earlier page than they are, so
        // m_closingLines stays sorted by page, as pageRange needs.
        text.Page = page;
        m_closingLines.append(text);
    }

    if (form.EndPGSum) {
        for (qsizetype i = 0; i < m_pgSumLines.size(); ++i) {
            PgSumLine &line = m_pgSumLines[i];
            place([&](DeviceRect &c, int p) {
                // Every row gets the same widths vector and its own index; PrintPage passes the
                // same values again when drawing.
                m_renderer.PrintPgSummenRow(canvas, PrintPageInfo{p, p}, c, line, m_pgSumWidths, Mode::Measure,
                                            int(i));
            });
            line.Page = page;
        }
    }
    // The last page reached; at least 1 even when there are no lines.
    m_pageCount = page;
}

namespace {

// The lines of one page: the layout gives pages in list order.
template <typename Line>
std::pair<qsizetype, qsizetype> pageRange(const QList<Line> &lines, int page)
{
    // Binary search over page numbers. For pages [1, 1, 2, 3], page 2 gives the range [2, 3) and
    // page 4 gives [4, 4).
    const auto byPage = [](const Line &line, int p) { return line.Page < p; };
    const auto first = std::lower_bound(lines.begin(), lines.end(), page, byPage);
    const auto last = std::lower_bound(first, lines.end(), page + 1, byPage);
    return {first - lines.begin(), last - lines.begin()};
}

}  // namespace

void CPageLayout::PrintPage(CPrintCanvas &canvas, int page) const
{
    using Mode = CRowRenderer::Mode;
    // Unlike the layout pass, this gives the real page count for "#PAGE_COUNT#".
    const PrintPageInfo info{page, m_pageCount};
    // Font 0 is selected first, so every page starts from the same font whatever the previous page
    // left selected.
    canvas.SelectFont(0);
    m_renderer.PrintSiteObjects(canvas, info);
    DeviceRect cursor = WorkArea(canvas, page);
    m_renderer.PrintPositionRow(canvas, info, cursor, OwnLine(FormRowKind::ColumnHeader), Mode::Draw);
    // Closing lines follow the position lines on a page, the same order in which Layout measured
    // them.
    for (const QList<PrintLine> *lines : {&m_lines, &m_closingLines}) {
        const auto [first, last] = pageRange(*lines, page);
        for (qsizetype i = first; i < last; ++i)
            m_renderer.PrintPositionRow(canvas, info, cursor, (*lines)[i], Mode::Draw);
    }
    if (m_data.Form.EndPGSum) {
        // A copy, because this method is const; every page starts from the widths Layout left.
        std::vector<int> widths = m_pgSumWidths;
        const auto [first, last] = pageRange(m_pgSumLines, page);
        for (qsizetype i = first; i < last; ++i)
            m_renderer.PrintPgSummenRow(canvas, info, cursor, m_pgSumLines[i], widths, Mode::Draw, int(i));
    }
}

/*
 * Turns form rows, price-group sum lines and page objects into canvas calls, converting form
 * lengths with FormToPixels. Each row routine starts at the cursor's top, lays out every cell and
 * line of the row, and leaves the cursor below them. In Measure mode it does all the arithmetic
 * but draws nothing, so the layout and drawing passes agree. Price-group rows share a widths
 * vector that the measure pass widens and the draw pass reads, which keeps their columns aligned.
 * Picture paths are resolved against the form folder.
 */
#include "print/rowrenderer.h"

#include "print/textbox.h"
#include "print/formrowkind.h"
#include "print/formtemplate.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace {

const QString kTooWide = QStringLiteral("###");

// The built-in price-group row: producer, price group, sum right-aligned.
RowLayout builtInPgSumRow(int fontNr)
{
    RowLayout row;
    row.PlugInTyp = FormRowKind::MainProgram;
    row.PlugInPositionID = FormRowKind::PgSum;
    const auto cell = [fontNr](const char16_t *value, int adjust) {
        RowCell c;
        c.Value = QString::fromUtf16(value);
        c.Adjust = adjust;
        c.FontNr = fontNr;
        return c;
    };
    row.Cells = {cell(u"#PGSUM_PRODUCER#", 0), cell(u"#PGSUM_PRICEGROUP#", 0), cell(u"#PGSUM_PGSUM#", 1)};
    return row;
}

// A word wider than the box prints "###" instead of running over its neighbours.
TextBlock layoutOrHashes(CPrintCanvas &canvas, const QString &text, int width)
{
    TextBlock block = CTextBox::Layout(canvas, text, width, true);
    // Only the width is checked; the replacement keeps an unbreakable word from spilling into the
    // neighbouring columns.
    if (block.Width > width)
        block = CTextBox::Layout(canvas, kTooWide, width, true);
    return block;
}

bool isWindowsPath(const QString &path)
{
    // A backslash anywhere, or a letter and a colon at the start, marks a path from an old form.
    return path.contains(u'\\') || (path.size() >= 2 && path[1] == u':' && path[0].isLetter());
}

}  // namespace

int FormToPixels(int length, int dpi)
{
    // Ten metres either way: far beyond any paper, and sums of a few such
    // lengths at any resolution stay far inside an int.
    constexpr int kMaxLength = 100000;
    const int bounded = std::clamp(length, -kMaxLength, kMaxLength);
    // Multiplies by dpi / 254 (inches per millimetre times a tenth): 50 tenths at 300 dpi is
    // 59.05, truncated to 59. With both clamps the result stays under about 3.9 million pixels.
    return int(std::trunc(double(bounded) * double(std::clamp(dpi, 0, 10000)) * 0.03937007874015748 * 0.1));
}

CRowRenderer::CRowRenderer(const CFormTemplate &form, const CPlaceholderReplacer &replacer, const PrintData &data,
                           const QString &formFolder)
    : m_form(form), m_replacer(replacer), m_data(data), m_formFolder(formFolder)
{
}

DeviceRect CRowRenderer::ToDevice(const CPrintCanvas &canvas, const FormRect &rect) const
{
    // Each edge is converted on its own, so a rectangle's pixel width can differ by one from its
    // converted form width.
    return DeviceRect{FormToPixels(rect.left, canvas.DpiX()), FormToPixels(rect.top, canvas.DpiY()),
                      FormToPixels(rect.right, canvas.DpiX()), FormToPixels(rect.bottom, canvas.DpiY())};
}

int CRowRenderer::FontIndex(int fontNr) const
{
    return fontNr >= 0 && std::size_t(fontNr) < m_form.Fonts().size() ? fontNr : 0;
}

namespace {

// The pixel extent of the columns `from` to `to`, clamped to the form's
// columns (hand-edited forms may name others); empty without columns.
std::pair<int, int> columnSpan(const CFormTemplate &form, int from, int to, int dpiX)
{
    const int count = int(form.Columns().size());
    if (count == 0)
        return {0, 0};
    from = std::clamp(from, 0, count - 1);
    to = std::clamp(to, 0, count - 1);
    FormRect span;
    // Ordering the two columns makes a reversed range give the same span.
    form.GetColumnSpan(std::min(from, to), std::max(from, to), &span);
    return {FormToPixels(span.left, dpiX), FormToPixels(span.right, dpiX)};
}

}  // namespace

void CRowRenderer::PrintPositionRow(CPrintCanvas &canvas, const PrintPageInfo &page, DeviceRect &cursor,
                                    const PrintLine &line, Mode mode) const
{
    int index = 0;
    // With the last argument false, a kind without its own row takes the general row, which is how
    // single-part lines print.
    if (!m_form.FindRow(line.PlugInTyp, line.PlugInPositionID, &index, false))
        return;
    const RowLayout &row = m_form.Rows()[std::size_t(index)];
    // Negative distances count as 0, so a row never moves the cursor up.
    const int before = FormToPixels(std::max(0, row.DistanceBefore), canvas.DpiY());
    const int after = FormToPixels(std::max(0, row.DistanceAfter), canvas.DpiY());
    // Because lowest starts at the cursor's top, a row without cells or lines moves the cursor by
    // DistanceAfter only; DistanceBefore counts only through its cells and lines.
    int lowest = cursor.top;

    for (const RowCell &cell : row.Cells) {
        const auto [left, right] = columnSpan(m_form, cell.FromColumn, cell.ToColumn, canvas.DpiX());
        // Column pixels are relative to the cursor's left edge; the box starts with zero height,
        // and its bottom comes from the laid-out text.
        DeviceRect box{cursor.left + left, cursor.top + before, cursor.left + right, cursor.top + before};
        canvas.SelectFont(FontIndex(cell.FontNr));
        const QString text = m_replacer.ReplaceString(cell.Value, &page, &m_data, &line, nullptr);
        const TextBlock block = layoutOrHashes(canvas, text, box.Width());
        box.bottom = box.top + block.Height;
        // Only the drawing is skipped in Measure mode, so both modes move the cursor by the same
        // amount.
        if (mode == Mode::Draw)
            CTextBox::Draw(canvas, block, box, cell.Adjust == 1);
        lowest = std::max(lowest, box.bottom);
    }

    for (const RowLine &rule : row.Lines) {
        const auto [left, right] = columnSpan(m_form, rule.FromColumn, rule.ToColumn, canvas.DpiX());
        const int y = cursor.top + before + FormToPixels(std::max(0, rule.PosY), canvas.DpiY());
        const int penWidth = std::clamp(rule.SizePixel, 0, 1000);
        if (mode == Mode::Draw)
            canvas.DrawLine(cursor.left + left, cursor.left + right, y, penWidth);
        // The pen width counts below y, so a rule at the bottom of the row still pushes the cursor
        // down.
        lowest = std::max(lowest, y + penWidth);
    }
    cursor.top = lowest + after;
}

void CRowRenderer::PrintPgSummenRow(CPrintCanvas &canvas, const PrintPageInfo &page, DeviceRect &cursor,
                                    const PgSumLine &line, std::vector<int> &widths, Mode mode, int index) const
{
    int rowIndex = 0;
    // The built-in row is declared outside the branch so that the pointer stays valid for the rest
    // of the method.
    RowLayout builtIn;
    const RowLayout *row = nullptr;
    if (m_form.FindRow(FormRowKind::MainProgram, FormRowKind::PgSum, &rowIndex, true)) {
        row = &m_form.Rows()[std::size_t(rowIndex)];
    } else {
        int generalFont = 0;
        // The built-in row takes the font of the general row's first cell, or font 0 when that row
        // or its cells are missing.
        if (m_form.FindRow(FormRowKind::MainProgram, FormRowKind::General, &rowIndex, false)
            && !m_form.Rows()[std::size_t(rowIndex)].Cells.empty())
            generalFont = m_form.Rows()[std::size_t(rowIndex)].Cells.front().FontNr;
        builtIn = builtInPgSumRow(generalFont);
        row = &builtIn;
    }
    const int before = FormToPixels(std::max(0, row->DistanceBefore), canvas.DpiY());
    const int after = FormToPixels(std::max(0, row->DistanceAfter), canvas.DpiY());
    int x = 0;
    int lowest = cursor.top;

    for (std::size_t i = 0; i < row->Cells.size(); ++i) {
        const RowCell &cell = row->Cells[i];
        // Cells go left to right from the cursor's left edge, with x advancing by each cell's
        // width.
        DeviceRect box{cursor.left + x, cursor.top + before, cursor.right, cursor.bottom};
        canvas.SelectFont(FontIndex(cell.FontNr));
        QString text = m_replacer.ReplaceString(cell.Value, &page, &m_data, nullptr, &line);
        // The block's first line leaves one empty line above it.
        if (index == 0)
            text.prepend(u'\n');
        // Each column is one "H" wider than its widest entry.
        const TextBlock measured = CTextBox::Layout(canvas, text + u'H', 0, false);
        int width = measured.Width;
        // Measuring every line first grows widths[i] to the widest entry, and drawing then gives
        // each line those widths. Example: entries 300 and 420 wide both draw 420 wide. A column
        // the measure pass never reached keeps the line's own width.
        if (mode == Mode::Measure) {
            if (i >= widths.size())
                widths.resize(i + 1, 0);
            widths[i] = std::max(widths[i], width);
        } else if (i < widths.size()) {
            width = widths[i];
        }
        box.right = box.left + width;
        box.bottom = box.top + measured.Height;
        x += width;
        if (mode == Mode::Draw)
            CTextBox::Draw(canvas, CTextBox::Layout(canvas, text, width, false), box, cell.Adjust == 1);
        lowest = std::max(lowest, box.bottom);
    }
    cursor.top = lowest + after;
}

void CRowRenderer::PrintSiteObjects(CPrintCanvas &canvas, const PrintPageInfo &page) const
{
    // Every page other than 1 takes the following-pages objects.
    const std::vector<SiteObject> &objects = page.Page == 1 ? m_form.Site1Objects() : m_form.Site2Objects();
    for (const SiteObject &object : objects) {
        const DeviceRect box = ToDevice(canvas, object.Rect);
        if (object.IsPicture) {
            const QString path = ResolvePicturePath(object.Value, m_formFolder);
            // A picture whose path resolves to nothing is skipped.
            if (!path.isEmpty())
                canvas.DrawPicture(path, box);
            continue;
        }
        canvas.SelectFont(FontIndex(object.FontNr));
        const QString text = m_replacer.ReplaceString(object.Value, &page, &m_data, nullptr, nullptr);
        // Text objects are drawn with no measure step, and the box's bottom does not stop them.
        CTextBox::Draw(canvas, layoutOrHashes(canvas, text, box.Width()), box, object.TextAdjust == 1);
    }
}

QString CRowRenderer::ResolvePicturePath(const QString &value, const QString &formFolder)
{
    const QString path = value.trimmed();
    if (path.isEmpty())
        return QString();
    if (isWindowsPath(path)) {
        // Either separator may appear, so the later one marks where the file name starts:
        // "D:\pics\logo.bmp" becomes formFolder + "logo.bmp".
        const qsizetype slash = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
        QString name = path.mid(slash + 1);
        if (name.size() >= 2 && name[1] == u':')
            name.remove(0, 2);  // "C:logo.bmp"
        // A path that ends in a separator or names only "." or ".." yields no file.
        return name.isEmpty() || name == u"." || name == u".." ? QString() : formFolder + name;
    }
    if (QDir::isAbsolutePath(path))
        return path;
    // cleanPath removes "." segments and resolves ".." against the joined path.
    return QDir::cleanPath(formFolder + path);
}

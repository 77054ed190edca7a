/*
 * Holds one form and its template, together with the print lines built from the project, and turns
 * each print line into per-column lists of lines for the exports. ReadForm or SetForm must come
 * before Columns, BuildPrintData and ColumnLines, which all read the stored template.
 */
#include "exchange/exportpipeline.h"

#include "print/formrowkind.h"
#include "print/placeholderreplacer.h"
#include "print/printdatabuilder.h"

#include "core/appcontext.h"

CExportPipeline::CExportPipeline(const CProjectData &project, const CPriceSettings &prices,
                                 const CGeneralSettings &general)
    : m_project(project), m_prices(prices), m_general(general)
{
}

CExportPipeline::~CExportPipeline() = default;

bool CExportPipeline::ReadForm(const CAppContext &context, const FormEntry &form)
{
    // The form is stored before the read, so Form() names it even when the read fails.
    m_form = form;
    // Read names a missing file (an entry without a file name included).
    return m_template.Read(context.GetTemplatePath(form.TemplateIniPath));
}

void CExportPipeline::SetForm(const FormEntry &form, const CFormTemplate &formTemplate)
{
    m_form = form;
    m_template = formTemplate;
}

QList<ExportColumn> CExportPipeline::Columns() const
{
    QList<ExportColumn> columns;
    int index = 0;
    if (!m_template.FindRow(FormRowKind::MainProgram, FormRowKind::ColumnHeader, &index, false))
        return columns;
    for (const RowCell &cell : m_template.Rows()[index].Cells)
        columns.append(ExportColumn{cell.Value, ExportFormatNone});
    return columns;
}

bool CExportPipeline::BuildPrintData(bool withArticleNumbers, QList<GaebLine> *gaebLines,
                                     QList<PgSumLine> *pgSumLines)
{
    const CPrintDataBuilder builder(m_project, m_prices, m_general);
    // The total restarts at 0 for each build, and only a builder result of exactly 1 counts as
    // success.
    m_total = 0;
    return builder.CreatePrintData(m_form, m_template.HasSourcePosNr(), withArticleNumbers, m_lines, m_total,
                                   gaebLines, pgSumLines)
           == 1;
}

std::optional<QList<QStringList>> CExportPipeline::ColumnLines(const PrintLine &line) const
{
    int index = 0;
    if (!m_template.FindRow(line.PlugInTyp, line.PlugInPositionID, &index, false))
        return std::nullopt;
    const CPlaceholderReplacer replacer(m_project, m_prices, m_general);
    // One list per work-area column; several cells starting in the same column append to its list
    // in cell order.
    QList<QStringList> columns(ColumnCount());
    for (const RowCell &cell : m_template.Rows()[index].Cells) {
        // A cell starting right of the work area has no column to go to.
        if (cell.FromColumn < 0 || cell.FromColumn >= columns.size())
            continue;
        SplitLines(replacer.ReplaceString(cell.Value, nullptr, nullptr, &line, nullptr), columns[cell.FromColumn]);
    }
    return columns;
}

qsizetype CExportPipeline::RowCount(const QList<QStringList> &columnLines)
{
    // Starts at 1, so a print line whose columns are all empty still takes one row; lists of 2, 0
    // and 3 lines give 3.
    qsizetype rows = 1;
    for (const QStringList &lines : columnLines)
        rows = std::max(rows, lines.size());
    return rows;
}

void CExportPipeline::SplitLines(const QString &text, QStringList &lines)
{
    qsizetype start = 0;
    for (;;) {
        const qsizetype lf = text.indexOf(u'\n', start);
        if (lf < 0) {
            lines.append(text.mid(start));
            return;
        }
        lines.append(text.mid(start, lf - start));
        start = lf + 1;
        // Examples: "a\n\nb" gives "a", "", "b"; "a\n" gives "a"; "\n" gives one empty line.
        if (start >= text.size())
            return;
    }
}

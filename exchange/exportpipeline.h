#pragma once
// The steps the text, GAEB and Excel exports share: the chosen form's file
// read into a form template, the column names of its column-header row, the
// print data built with the form's options, and, per print line, the lines
// of every work-area column that the form's row layout gives.
//
// The project and settings are not owned and must outlive the pipeline.

#include "exchange/exportcolumn.h"
#include "print/formtemplate.h"
#include "print/gaebline.h"
#include "print/printline.h"

#include "core/formlist.h"
#include "core/pgsumline.h"

#include <QList>
#include <QStringList>

#include <optional>

class CAppContext;
class CGeneralSettings;
class CPriceSettings;
class CProjectData;

class CExportPipeline
{
public:
    CExportPipeline(const CProjectData &project, const CPriceSettings &prices, const CGeneralSettings &general);
    virtual ~CExportPipeline();

    // Reads the form file of `form` from the templates folder of `context`,
    // as printing finds it: the entry's file name only. False when there is
    // no such file or it cannot be read (CFormTemplate::Read says why).
    bool ReadForm(const CAppContext &context, const FormEntry &form);
    const FormEntry &Form() const { return m_form; }
    const CFormTemplate &Template() const { return m_template; }
    // Replaces the form (tests and callers that read the template themselves).
    void SetForm(const FormEntry &form, const CFormTemplate &formTemplate);

    // One column per cell of the column-header row (FormRowKind::ColumnHeader), or of the
    // general row when the form has none; empty when neither has cells.
    QList<ExportColumn> Columns() const;
    // The number of work-area columns, the fields of an output row.
    int ColumnCount() const { return int(m_template.Columns().size()); }

    // Builds the print data with the form's options. False when the builder
    // refused the project (it reported why); the export must then stop.
    bool BuildPrintData(bool withArticleNumbers, QList<GaebLine> *gaebLines, QList<PgSumLine> *pgSumLines);
    const QList<PrintLine> &Lines() const { return m_lines; }
    double Total() const { return m_total; }

    // The lines of each work-area column for one print line: the texts of
    // the row's cells that start in that column, placeholders replaced, in
    // cell order, each split into lines. Nothing when the form has no row for
    // the line and no general row.
    std::optional<QList<QStringList>> ColumnLines(const PrintLine &line) const;
    // How many output rows the column lines give: the longest list, at least 1.
    static qsizetype RowCount(const QList<QStringList> &columnLines);

    // Appends the lines of `text`: split at every line feed; a trailing line
    // feed adds no empty line, an empty text is one empty line.
    static void SplitLines(const QString &text, QStringList &lines);

private:
    const CProjectData &m_project;
    const CPriceSettings &m_prices;
    const CGeneralSettings &m_general;
    FormEntry m_form;
    CFormTemplate m_template;
    QList<PrintLine> m_lines;
    double m_total = 0;
};

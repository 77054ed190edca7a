#pragma once
// One column of the text and Excel exports: its name (the column-header
// cell's text as stored in the form, editable in the column dialog) and how
// its values are written.

#include <QList>
#include <QString>

enum ExportFormat : int {
    ExportFormatNone = 0,  // no choice made: values are written unchanged
    ExportFormatUndefined = 1,
    ExportFormatText = 2,
    ExportFormatNumberComma = 3,
    ExportFormatNumberPoint = 4,
    ExportFormatNumber = 5,
};

enum TextQualifier : int {
    QualifierNone = 0,
    QualifierDoubleQuote = 1,
    QualifierApostrophe = 2,
};

struct ExportColumn
{
    QString Name;
    int Format = ExportFormatNone;

    bool operator==(const ExportColumn &) const = default;
};

// The format of output column `c`: the c-th column's, neutral (written
// unchanged) beyond the last column.
inline int ColumnFormat(const QList<ExportColumn> &columns, qsizetype c)
{
    return c < columns.size() ? columns[c].Format : ExportFormatNone;
}

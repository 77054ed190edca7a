/*
 * Builds the text of a text/CSV export in m_text and encodes it only when Bytes is called.
 * AddHeader and AddLines append lines, and each value goes through Field, which strips characters
 * that would break the line or field and then applies the column format. AddRow joins the fields
 * with the separator and ends the line with CR LF. Bytes does not clear the text, and lines added
 * after it are kept for the next call.
 */
#include "exchange/textexport.h"

#include "exchange/exportpipeline.h"

CTextExport::CTextExport(const TextExportOptions &options, const QList<ExportColumn> &columns)
    : m_options(options), m_columns(columns)
{
}

void CTextExport::ApplyExportFormat(QString &value, int format, int qualifier)
{
    switch (format) {
    case ExportFormatText: {
        // Any qualifier other than the two quote kinds gives a null QChar, and the value stays
        // unqualified. Example with the double quote: He"llo becomes "He""llo".
        const QChar q = qualifier == QualifierDoubleQuote ? u'"' : qualifier == QualifierApostrophe ? u'\'' : QChar();
        if (q.isNull())
            return;
        value.replace(q, QString(2, q));
        value = q + value + q;
        return;
    }
    case ExportFormatNumberComma:
        // Example: "1.5" becomes "1,5"; "1.2.3" holds two points and "1.000,5" already holds a
        // comma, so both stay as they are.
        if (value.count(u'.') == 1 && !value.contains(u','))
            value.replace(u'.', u',');
        return;
    case ExportFormatNumberPoint:
        if (value.count(u',') == 1 && !value.contains(u'.'))
            value.replace(u',', u'.');
        return;
    default:
        return;
    }
}

QString CTextExport::Field(QString value, int format) const
{
    // A carriage return would end the line in the middle of a field.
    value.remove(u'\r');
    // The separator is replaced before the format runs, so with ";" even qualified text has its
    // ";" turned into ",".
    if (m_options.Semicolon)
        value.replace(u';', u',');
    else
        value.replace(u'\t', u' ');
    ApplyExportFormat(value, format, m_options.Qualifier);
    return value;
}

void CTextExport::AddRow(const QStringList &fields)
{
    m_text += fields.join(m_options.Semicolon ? u';' : u'\t');
    m_text += u"\r\n";
}

void CTextExport::AddHeader()
{
    QStringList fields;
    for (const ExportColumn &column : m_columns)
        fields.append(Field(column.Name, ExportFormatText));
    AddRow(fields);
}

bool CTextExport::AddLines(const CExportPipeline &pipeline)
{
    const int columnCount = pipeline.ColumnCount();
    for (const PrintLine &line : pipeline.Lines()) {
        const std::optional<QList<QStringList>> columns = pipeline.ColumnLines(line);
        // Stops at the first print line without rows; the rows of earlier lines stay in m_text.
        if (!columns)
            return false;
        const qsizetype rows = CExportPipeline::RowCount(*columns);
        for (qsizetype k = 0; k < rows; ++k) {
            QStringList fields;
            for (int c = 0; c < columnCount; ++c) {
                // Columns with fewer lines than `rows` give empty fields, so every output line has
                // columnCount fields.
                const QStringList &lines = (*columns)[c];
                fields.append(Field(k < lines.size() ? lines[k] : QString(), ColumnFormat(m_columns, c)));
            }
            AddRow(fields);
        }
    }
    return true;
}

QByteArray CTextExport::Bytes(bool *allMapped) const
{
    return EncodeExportText(m_text, m_options.Encoding, allMapped);
}

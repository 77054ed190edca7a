#pragma once
// The content of a text/CSV export: an optional line of column names, then
// one line per output row of every print line, fields joined by TAB or ";",
// lines ending with CR LF, encoded in the chosen 8-bit code page.
//
// A field never splits: with the separator ";" every ";" of a value becomes
// ",", with TAB every TAB becomes a blank; qualified values double the
// qualifier characters inside them.

#include "exchange/exportcolumn.h"
#include "exchange/textencoding.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class CExportPipeline;

struct TextExportOptions
{
    bool Semicolon = false;  // the separator ";", else TAB
    int Qualifier = QualifierNone;
    bool WithHeader = false;  // column names as the first line
    TextEncoding Encoding = TextEncoding::Oem;
};

class CTextExport
{
public:
    CTextExport(const TextExportOptions &options, const QList<ExportColumn> &columns);

    // Formats one value for its column format: "Text" puts the qualifier
    // around it (doubling the qualifier inside), "Zahl mit Komma" turns its
    // only "." into "," and "Zahl mit Punkt" its only "," into ".", each
    // only when the value holds no character of the other kind.
    static void ApplyExportFormat(QString &value, int format, int qualifier);

    // The names of all columns as texts.
    void AddHeader();
    // The rows of every print line of the pipeline's print data. False when
    // a print line has no row in the form; what was added stays.
    bool AddLines(const CExportPipeline &pipeline);

    // The file content; `allMapped` is cleared when a character was written as "?".
    QByteArray Bytes(bool *allMapped) const;

private:
    QString Field(QString value, int format) const;
    void AddRow(const QStringList &fields);

    TextExportOptions m_options;
    QList<ExportColumn> m_columns;
    QString m_text;
};

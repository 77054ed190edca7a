// LibreOffice reads our workbook: headless Calc converts every sheet to CSV
// and the values must be those we wrote.

#include "exchange/xlsworkbook.h"

#include "exchange/testing/outsidetools.h"
#include "sampleworkbook.h"
#include "platform/stringformat.h"
#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The test is skipped when this path is not executable.
const QString Soffice = QStringLiteral("/usr/bin/soffice");

// RFC 4180 fields: quotes around fields, doubled quotes inside, line breaks in quoted fields.
std::vector<QStringList> parseCsv(const QString &text)
{
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    // Tracks whether the parser is inside quotes, so commas and line breaks there stay part of the
    // field.
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (quoted) {
            // A doubled quote inside a quoted field gives one quote; the bounds check keeps the
            // look-ahead inside the text.
            if (ch == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (ch == u'"') {
                quoted = false;
            } else {
                field += ch;
            }
        } else if (ch == u'"') {
            quoted = true;
        } else if (ch == u',') {
            row << field;
            field.clear();
        } else if (ch == u'\n') {
            row << field;
            field.clear();
            rows.push_back(row);
            row.clear();
        } else if (ch != u'\r') {
            field += ch;
        }
    }
    // A last row without a trailing newline is still kept; after a trailing newline, both field
    // and row are empty, so no extra empty row is added.
    if (!field.isEmpty() || !row.isEmpty())
        rows.push_back(row << field);
    return rows;
}

}  // namespace

TEST(XlsLibreOffice, CsvConversionGivesTheValuesWritten)
{
    if (!QFileInfo(Soffice).isExecutable())
        GTEST_SKIP() << "no LibreOffice (libreoffice-calc-nogui)";
    QTemporaryDir dir;
    XlsWorkbook book;
    const SampleWorkbook sample = fillSampleWorkbook(book);
    const QString path = dir.filePath("sample.xls");
    ASSERT_TRUE(book.SaveAs(path));

    // A private profile per run; each sheet into its own UTF-8 CSV file, raw values.
    const QString profile = QUrl::fromLocalFile(dir.filePath("profile")).toString();
    const ToolRun run = runProgram(
        Soffice,
        {"-env:UserInstallation=" + profile, "--headless", "--norestore", "--convert-to",
         "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1", "--outdir",
         dir.filePath("out"), path},
        180000);
    ASSERT_TRUE(run.started);
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();

    for (int s = 0; s < sample.sheetNames.size(); ++s) {
        SCOPED_TRACE(sample.sheetNames[s].toStdString());
        // Each sheet gets its own file, named after the input file plus the sheet name; on
        // failure, the out directory's listing is printed.
        const QString csvPath = dir.filePath("out/sample-" + sample.sheetNames[s] + ".csv");
        ASSERT_TRUE(QFileInfo::exists(csvPath)) << QDir(dir.filePath("out")).entryList().join(' ').toStdString();
        const std::vector<QStringList> rows = parseCsv(QString::fromUtf8(testing_support::readFile(csvPath)));

        // Marks each CSV cell that an expected value covers, so the remaining cells can be checked
        // afterwards.
        std::vector<std::vector<bool>> matched(rows.size());
        for (size_t r = 0; r < rows.size(); ++r)
            matched[r].assign(rows[r].size(), false);
        for (const ExpectedCell &e : sample.cells) {
            if (e.sheet != s)
                continue;
            SCOPED_TRACE(testing::Message() << "row " << e.row << " column " << e.column);
            // CSV rows and columns are taken as the sheet's own zero-based indices, so leading
            // empty rows must be kept.
            ASSERT_LT(size_t(e.row), rows.size());
            ASSERT_LT(e.column, rows[e.row].size());
            const QString field = rows[e.row][e.column];
            matched[e.row][e.column] = true;
            if (e.isText) {
                // Only 80 characters are printed, because one expected text is over 20000
                // characters long.
                EXPECT_TRUE(field == e.text) << field.left(80).toStdString();
            } else {
                double value = 0;
                // The value must parse from the whole field and match exactly, so, for example,
                // 123456789.125 must come back unrounded.
                EXPECT_TRUE(platform::parseDoubleExact(field, &value)) << field.toStdString();
                EXPECT_EQ(value, e.number) << field.toStdString();
            }
        }
        // Every cell no expected value covers, such as row 7, column 2, or row 81 of the first
        // sheet, must be empty.
        for (size_t r = 0; r < rows.size(); ++r)
            for (qsizetype c = 0; c < rows[r].size(); ++c)
                if (!matched[r][c]) {
                    EXPECT_TRUE(rows[r][c].isEmpty()) << "row " << r << " column " << c << ": "
                                                      << rows[r][c].toStdString();
                }
    }
}

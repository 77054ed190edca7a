/*
 * Checks that CTextExport turns pipeline rows into delimited text bytes for the separator,
 * qualifier, header and code page chosen. The fixture's run builds print data, overrides column
 * formats by position, adds the header before the lines and returns the bytes together with the
 * flag telling whether each character had a byte in the code page. Other tests call
 * ApplyExportFormat directly on single values, and one reads the exported file back through
 * headless LibreOffice Calc.
 */
#include "exchange/textexport.h"

#include "exchange/testing/exportfixture.h"
#include "exchange/testing/outsidetools.h"

#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"
#include "platform/textcodec.h"

#include <QFileInfo>
#include <QUrl>

using namespace export_fixture;
using namespace print_fixture;

namespace {

class TextExportTest : public ExportTest
{
protected:
    // Formats are applied by position, and only to as many columns as both lists hold, so an empty
    // list keeps the pipeline's own formats.
    QByteArray run(const TextExportOptions &options, const QList<int> &formats, bool *allMapped = nullptr)
    {
        QList<ExportColumn> columns = pipeline.Columns();
        for (qsizetype i = 0; i < columns.size() && i < formats.size(); ++i)
            columns[i].Format = formats[i];
        // AddLines reads the built print data, so this must run first; a failure is recorded, but
        // the run still goes on.
        EXPECT_TRUE(pipeline.BuildPrintData(true, nullptr, nullptr));
        CTextExport text(options, columns);
        // The header is added before any line so it comes out as the first line of the bytes.
        if (options.WithHeader)
            text.AddHeader();
        EXPECT_TRUE(text.AddLines(pipeline));
        // The flag starts true and is passed out only when the caller asks for it.
        bool all = true;
        const QByteArray bytes = text.Bytes(&all);
        if (allMapped)
            *allMapped = all;
        return bytes;
    }

    // A socket over two text lines: the second with quotes, ";" and "ß".
    void buildSocket()
    {
        Position socket = freePosition("Steckdose", 2, "Stk", 12.5);
        socket.Texts = {text("Steckdose"), text(QString::fromUtf16(u"\"Schuko\"; wei\u00DF"))};
        build({socket});
    }
};

// The first true gives ";" as separator (false gives TAB, as in the tab test), and the second true
// adds the header line.
const TextExportOptions kSemicolonQuotedAnsi{true, QualifierDoubleQuote, true, TextEncoding::Ansi};
// Pos and Text are quoted as texts; Menge and Preis are numbers with a decimal comma, so the price
// of 2 × 12.5 prints as "25,00".
const QList<int> kTextNumberTextNumber{ExportFormatText, ExportFormatNumberComma, ExportFormatText,
                                       ExportFormatNumberComma};

// Semicolons, quoted texts with inner quotes doubled, a two-line text whose
// second line leaves the other fields empty (quoted text fields as "").
const QByteArray kSocketCsv =
    "\"Pos\";\"Menge\";\"Text\";\"Preis\"\r\n"
    "\"1\";2;\"Steckdose\";25,00\r\n"
    "\"\";;\"\"\"Schuko\"\", wei\xDF\";\r\n";

TEST_F(TextExportTest, SemicolonFileWithQuotedTexts)
{
    useForm(billForm());
    buildSocket();
    bool allMapped = false;
    // The ";" inside the second text comes out as ",", so it cannot split the field, and the
    // quotes around Schuko are doubled.
    EXPECT_EQ(run(kSemicolonQuotedAnsi, kTextNumberTextNumber, &allMapped), kSocketCsv);
    // Every character, the "ß" included, has a byte in the ANSI code page.
    EXPECT_TRUE(allMapped);
}

TEST_F(TextExportTest, TabFileInCodePage850)
{
    useForm(billForm());
    build({freePosition(QString::fromUtf16(u"Schalter\tf\u00FCr au\u00DFen"), 1, "Stk", 2)});
    // TAB separator, apostrophe qualifier, no header, OEM code page; with Undefined and None
    // formats, no field gets quoted.
    const TextExportOptions options{false, QualifierApostrophe, false, TextEncoding::Oem};
    // A TAB inside a value would add a field: it becomes a blank.
    EXPECT_EQ(run(options, {ExportFormatUndefined, ExportFormatNumberPoint, ExportFormatNone, ExportFormatNone}),
              QByteArray("1\t1\tSchalter f\x81r au\xE1" "en\t2.00\r\n"));
}

TEST_F(TextExportTest, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    useForm(billForm());
    build({freePosition(QString::fromUtf16(u"Leuchte 10 \u20AC \u2126"), 1, "Stk", 2)});
    bool allMapped = true;
    const TextExportOptions options{true, QualifierNone, false, TextEncoding::Oem};
    EXPECT_EQ(run(options, {}, &allMapped), QByteArray("1;1;Leuchte 10 ? ?;2.00\r\n"));
    // The euro and ohm signs have no OEM byte, so the flag turns false.
    EXPECT_FALSE(allMapped);
    // Windows-1252 has the euro sign.
    EXPECT_EQ(run({true, QualifierNone, false, TextEncoding::Ansi}, {}, &allMapped),
              QByteArray("1;1;Leuchte 10 \x80 ?;2.00\r\n"));
}

TEST_F(TextExportTest, AnEmptyProjectGivesTheHeaderOnly)
{
    useForm(billForm());
    // With no positions, only the header is written, unquoted because there is no qualifier.
    EXPECT_EQ(run({false, QualifierNone, true, TextEncoding::Ansi}, {}), QByteArray("Pos\tMenge\tText\tPreis\r\n"));
}

TEST_F(TextExportTest, HeaderOfMoreThanTenColumns)
{
    QList<ExportColumn> columns;
    for (int i = 1; i <= 12; ++i)
        columns.append({QString::number(i), ExportFormatNumber});
    // The column names are quoted even though their format is Number, so header texts take the
    // qualifier whatever the column format.
    CTextExport text({true, QualifierApostrophe, true, TextEncoding::Ansi}, columns);
    text.AddHeader();
    EXPECT_EQ(text.Bytes(nullptr), QByteArray("'1';'2';'3';'4';'5';'6';'7';'8';'9';'10';'11';'12'\r\n"));
}

// Text wraps the value in the qualifier and doubles only that character; an empty text gives two
// qualifiers. The number formats swap the decimal sign, but values holding more than one
// separator, such as "1.234,5", stay as they are. None, Number and Undefined leave the value
// unchanged.
TEST_F(TextExportTest, ApplyExportFormat)
{
    const struct {
        QString value;
        int format;
        int qualifier;
        QString result;
    } cases[] = {
        {"12.50", ExportFormatUndefined, QualifierDoubleQuote, "12.50"},
        {"a\"b", ExportFormatText, QualifierDoubleQuote, "\"a\"\"b\""},
        {"it's", ExportFormatText, QualifierApostrophe, "'it''s'"},
        {"a\"b", ExportFormatText, QualifierApostrophe, "'a\"b'"},
        {"", ExportFormatText, QualifierDoubleQuote, "\"\""},
        {"x", ExportFormatText, QualifierNone, "x"},
        {"12.50", ExportFormatNumberComma, QualifierDoubleQuote, "12,50"},
        {"1.234.5", ExportFormatNumberComma, QualifierNone, "1.234.5"},
        {"1.234,5", ExportFormatNumberComma, QualifierNone, "1.234,5"},
        {"12,50", ExportFormatNumberPoint, QualifierNone, "12.50"},
        {"1,2,3", ExportFormatNumberPoint, QualifierNone, "1,2,3"},
        {"1.2,3", ExportFormatNumberPoint, QualifierNone, "1.2,3"},
        {"12.50", ExportFormatNone, QualifierDoubleQuote, "12.50"},
        {"12.50", ExportFormatNumber, QualifierDoubleQuote, "12.50"},
    };
    for (const auto &c : cases) {
        QString value = c.value;
        // The static method changes the string in place, so each case starts from a fresh copy.
        CTextExport::ApplyExportFormat(value, c.format, c.qualifier);
        EXPECT_EQ(value, c.result) << qPrintable(c.value) << " " << c.format;
    }
}

// LibreOffice Calc opens the file with the separator, quote and code page
// the user chose and shows the cells we meant.
TEST_F(TextExportTest, LibreOfficeImportsTheCells)
{
    const QString soffice = QStringLiteral("/usr/bin/soffice");
    if (!QFileInfo(soffice).isExecutable())
        GTEST_SKIP() << "no LibreOffice (libreoffice-calc-nogui)";
    useForm(billForm());
    buildSocket();
    const QString path = dir.filePath("export.csv");
    ASSERT_TRUE(testing_support::writeFile(path, run(kSemicolonQuotedAnsi, kTextNumberTextNumber)));
    // In: ";" separated, '"' quoted, Windows-1252 (1), every column as text (2)
    // so that the cells are compared as written. Out: UTF-8 (76) with ",".
    const QString profile = QUrl::fromLocalFile(dir.filePath("profile")).toString();
    const ToolRun converted = runProgram(
        soffice,
        {"-env:UserInstallation=" + profile, "--headless", "--norestore", "--infilter=CSV:59,34,1,1,1/2/2/2/3/2/4/2",
         "--convert-to", "csv:Text - txt - csv (StarCalc):9,34,76,1", "--outdir", dir.filePath("out"), path},
        180000);
    ASSERT_TRUE(converted.started);
    ASSERT_EQ(converted.exitCode, 0) << converted.err.toStdString();
    // The converter names its output after the input file, inside the out directory.
    const QString out = QString::fromUtf8(testing_support::readFile(dir.filePath("out/export.csv")));
    // LibreOffice quotes every text cell; no cell of ours holds a TAB or line break.
    QList<QStringList> cells;
    for (const QString &line : out.split(u'\n', Qt::SkipEmptyParts)) {
        QStringList row;
        for (QString field : QString(line).remove(u'\r').split(u'\t')) {
            // Strips one pair of outer quotes and undoes the doubling, so a field read as "Schuko"
            // wrapped in doubled quotes becomes the plain quoted word.
            if (field.startsWith(u'"') && field.endsWith(u'"'))
                field = field.mid(1, field.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
            row.append(field);
        }
        cells.append(row);
    }
    // Every column is read as text, so "25,00" and the empty fields must come back exactly as
    // exported.
    EXPECT_EQ(cells, (QList<QStringList>{{"Pos", "Menge", "Text", "Preis"},
                                         {"1", "2", "Steckdose", "25,00"},
                                         {"", "", QString::fromUtf16(u"\"Schuko\", wei\u00DF"), ""}}));
}

}  // namespace

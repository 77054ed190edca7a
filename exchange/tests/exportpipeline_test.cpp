/*
 * Checks CExportPipeline: how column names come from the form, and how a print line's cells are
 * spread over those columns as stacks of text lines. It also checks how SplitLines cuts text, that
 * a failing builder fails BuildPrintData, and how ReadForm finds the form file named by a form
 * entry. Each test sets a form through the fixture's useForm before it builds print data or reads
 * columns.
 */
#include "exchange/exportpipeline.h"

#include "exchange/testing/exportfixture.h"

#include "core/appcontext.h"
#include "core/formfile.h"
#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"

#include <QDir>

using namespace export_fixture;
using namespace print_fixture;

namespace {

using ExportPipelineTest = ExportTest;

QStringList names(const QList<ExportColumn> &columns)
{
    QStringList out;
    for (const ExportColumn &c : columns)
        out.append(c.Name);
    return out;
}

TEST_F(ExportPipelineTest, ColumnNamesComeFromTheHeaderRowElseTheGeneralRow)
{
    FormLayout form = billForm();
    useForm(form);
    // The header row gives the names, and every column starts out with ExportFormatNone.
    EXPECT_EQ(names(pipeline.Columns()), (QStringList{"Pos", "Menge", "Text", "Preis"}));
    for (const ExportColumn &c : pipeline.Columns())
        EXPECT_EQ(c.Format, ExportFormatNone);

    // Without the header row, the names fall back to the placeholders of the general row.
    form.Rows.erase(form.Rows.begin());
    useForm(form);
    EXPECT_EQ(names(pipeline.Columns()), (QStringList{"#POS_NR#", "#POS_AMOUNT#", "#POS_DESCRIPTION#", "#POS_GPRICE#"}));

    form.Rows.clear();
    useForm(form);
    EXPECT_TRUE(pipeline.Columns().isEmpty());
}

TEST_F(ExportPipelineTest, CellsStackTheirLinesInTheColumnTheyStartIn)
{
    FormLayout form = billForm();
    // Two cells in column 2, a trailing line feed, and a cell right of the work area.
    form.Rows[1].Cells = {cell(0, "#POS_NR#"), cell(2, "eins"), cell(2, "zwei#BR#drei#BR#"), cell(7, "weg")};
    useForm(form);
    build({freePosition("Dose", 1, "Stk", 2)});
    ASSERT_TRUE(pipeline.BuildPrintData(true, nullptr, nullptr));
    ASSERT_EQ(pipeline.Lines().size(), 1);
    const auto columns = pipeline.ColumnLines(pipeline.Lines()[0]);
    ASSERT_TRUE(columns);
    // A cell's lines stack in the column its start index falls in. Column 2 gets "eins", then
    // "zwei" and "drei"; the trailing #BR# adds no empty line, and the cell at 7, outside the four
    // columns, is dropped.
    EXPECT_EQ(*columns, (QList<QStringList>{{"1"}, {}, {"eins", "zwei", "drei"}, {}}));
    // RowCount is the length of the longest stack, here 3.
    EXPECT_EQ(CExportPipeline::RowCount(*columns), 3);
    // Even all-empty columns count as one row.
    EXPECT_EQ(CExportPipeline::RowCount({{}, {}}), 1);
}

TEST_F(ExportPipelineTest, APrintLineWithoutRowHasNoColumnLines)
{
    FormLayout form = billForm();
    // Only a header row and one other row exist, so the text line has no row of its own.
    form.Rows = {row(0, 800, {cell(0, "Pos")}), row(3, 1, {cell(0, "#POS_NR#")})};
    useForm(form);
    build({freePosition("Dose", 1, "Stk", 2), textLine("Hinweis")});
    ASSERT_TRUE(pipeline.BuildPrintData(true, nullptr, nullptr));
    ASSERT_EQ(pipeline.Lines().size(), 2);
    EXPECT_TRUE(pipeline.ColumnLines(pipeline.Lines()[0]));
    EXPECT_FALSE(pipeline.ColumnLines(pipeline.Lines()[1]));
}

TEST_F(ExportPipelineTest, SplitLines)
{
    const struct {
        QString text;
        QStringList lines;
    } cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\nb", {"a", "b"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"\n", {""}},
        {"\n\n", {"", ""}},
    };
    for (const auto &c : cases) {
        QStringList lines{"vorher"};
        CExportPipeline::SplitLines(c.text, lines);
        // SplitLines appends to the list it is given. A single trailing line feed adds no line, so
        // "\n" gives one empty line and "\n\n" gives two.
        EXPECT_EQ(lines, QStringList{"vorher"} + c.lines) << qPrintable(c.text);
    }
}

TEST_F(ExportPipelineTest, AFailedBuilderFailsTheRun)
{
    FormEntry entry = billEntry();
    entry.PrintUnitsAsPositions = 1;
    useForm(billForm(), entry);
    Position faulty = freePosition("kaputt", 1, "Stk", 2);
    faulty.State = 2;
    build({faulty});
    EXPECT_FALSE(pipeline.BuildPrintData(true, nullptr, nullptr));
}

TEST_F(ExportPipelineTest, TheFormEntryNamesAFileOfTheTemplatesFolderAsInPrinting)
{
    // A minimal program folder: the settings choose the language de, and the form is saved under
    // Templates/de.
    QDir(dir.path()).mkpath("Resource");
    QDir(dir.path()).mkpath("Templates/de");
    ASSERT_TRUE(testing_support::writeFile(dir.filePath("Resource/settings.csv"), "%language_sign;de\n"));
    ASSERT_TRUE(testing_support::writeFile(dir.filePath("Resource/translation.csv"), "$key1;$key2;$text_de\n"));
    CAppContext context(dir.path());
    ASSERT_TRUE(context.LoadTranslation());
    FormLayout form = billForm();
    ASSERT_TRUE(FormFile::Save(dir.filePath("Templates/de/angebot.tp1"), form));
    ASSERT_TRUE(testing_support::writeFile(dir.filePath("outside.tp1"), QByteArray("x")));
    const struct {
        QString entry;
        QString missing;  // empty: the form is read
    } cases[] = {
        {"angebot.tp1", ""},
        {" angebot.tp1 ", ""},
        {"Vorlagen/angebot.tp1", ""},
        {"C:\\Vorlagen\\angebot.tp1", ""},
        // Never a file outside the templates folder.
        {"../../outside.tp1", dir.filePath("Templates/de/outside.tp1")},
        {"", ""},
    };
    for (const auto &c : cases) {
        prompt.texts.clear();
        FormEntry entry = billEntry();
        entry.TemplateIniPath = c.entry;
        const bool read = pipeline.ReadForm(context, entry);
        // Surrounding spaces are trimmed and any directory part, with slashes or backslashes, is
        // dropped, so these entries resolve to Templates/de/angebot.tp1. "../../outside.tp1" is
        // looked up inside the templates folder, where no such file exists.
        EXPECT_EQ(read, c.entry.trimmed().endsWith("angebot.tp1")) << qPrintable(c.entry);
        if (read) {
            EXPECT_EQ(names(pipeline.Columns()), (QStringList{"Pos", "Menge", "Text", "Preis"}));
            EXPECT_TRUE(prompt.texts.isEmpty()) << qPrintable(c.entry);
        } else {
            // The reader says which file it missed.
            ASSERT_EQ(prompt.texts.size(), 1) << qPrintable(c.entry);
            // The message quotes the full path that was looked for; an empty entry shows up as ''.
            EXPECT_TRUE(prompt.texts[0].contains(u'\'' + c.missing + u'\'')) << qPrintable(prompt.texts[0]);
        }
    }
}

}  // namespace

/*
 * Tests how CFormTemplate reads form files: each test writes INI text as UTF-16 into a temporary
 * folder with the fixture's helpers, reads it and checks the layout, the rows, the fonts and the
 * prompts shown. The fixture's ScriptedPrompt collects every text shown in prompt.texts and gives
 * the answers queued by script. Reading into the same template again replaces its content, so one
 * test can read several files in turn. The hand-written fixture form serves where a complete form
 * is needed.
 */
#include "print/formtemplate.h"

#include "core/testing/formfixture.h"
#include "platform/testing/scriptedprompt.h"
#include "platform/testing/testfiles.h"

#include <QTemporaryDir>

#include "platform/testing/qtprinters.h"

#include <gtest/gtest.h>

using form_fixture::utf16File;
using platform::AnswerNo;
using platform::AnswerYes;
using platform::ScriptedPrompt;

namespace {

class FormTemplateTest : public ::testing::Test
{
protected:
    // ++m_files gives every call a new file name (form1.tp1, form2.tp1, …), so a later write never
    // overwrites a file an earlier read used. A failed write is reported, but the path is still
    // returned.
    QString write(const QString &text)
    {
        const QString path = m_dir.filePath(QString("form%1.tp1").arg(++m_files));
        EXPECT_TRUE(testing_support::writeFile(path, utf16File(text)));
        return path;
    }
    // Adds a GENERAL section with the accepted tag and version; the caller must supply `count` ROW
    // sections in `rows`.
    QString writeRows(const QString &rows, int count)
    {
        return write(QString("[GENERAL]\r\nID=Template280404\r\nVersion=1\r\nNrOfRows=%1\r\n").arg(count) + rows);
    }

    ScriptedPrompt prompt;
    CFormTemplate form;

private:
    QTemporaryDir m_dir;
    int m_files = 0;
};

// A ROW section header; type 0 with id 0 is the general row that other kinds fall back to.
QString row(int i, int typ, int id)
{
    return QString("[ROW%1]\r\nPlugInTyp=%2\r\nPlugInPositionID=%3\r\n").arg(i).arg(typ).arg(id);
}

}  // namespace

TEST_F(FormTemplateTest, ReadsTheHandWrittenFixture)
{
    ASSERT_TRUE(form.Read(form_fixture::fullFormPath()));
    EXPECT_TRUE(prompt.texts.isEmpty());
    EXPECT_EQ(form.Layout(), form_fixture::fullFormExpected());
    EXPECT_EQ(form.Width(), 2100);
    EXPECT_EQ(form.Rows().size(), 2u);
    EXPECT_TRUE(form.HasSourcePosNr());
}

TEST_F(FormTemplateTest, AMissingFileIsReportedAndLeavesTheTemplateEmpty)
{
    // A good form is read first, so the emptiness checked below proves that a failed read clears
    // what was loaded.
    ASSERT_TRUE(form.Read(form_fixture::fullFormPath()));
    const QString path = "/nonexistent/Templates/de/angebot.tp1";
    EXPECT_FALSE(form.Read(path));
    EXPECT_EQ(prompt.texts, QStringList{"Fehler: Datei: '" + path + "' kann nicht geoeffnet werden!"});
    EXPECT_EQ(form.Layout(), FormLayout());
    EXPECT_FALSE(form.HasSourcePosNr());
}

TEST_F(FormTemplateTest, AnotherTagAsksWhetherToLoadAnyway)
{
    // The tag is compared without case (a lower-case "template280404" loads without a question),
    // while another tag, version 2 or a missing version asks, and only a yes loads the row.
    const struct
    {
        const char *general;
        int answer;
        bool asked;
        bool loaded;
    } cases[] = {
        {"ID=template280404\r\nVersion=1", AnswerNo, false, true},
        {"ID=Base280404\r\nVersion=1", AnswerNo, true, false},
        {"ID=Base280404\r\nVersion=1", AnswerYes, true, true},
        {"ID=Template280404\r\nVersion=2", AnswerNo, true, false},
        {"ID=Template280404\r\nVersion=2", AnswerYes, true, true},
        {"ID=Template280404", AnswerNo, true, false},
    };
    for (const auto &c : cases) {
        prompt.texts.clear();
        prompt.script({c.answer});
        const QString path = write(QString("[GENERAL]\r\n") + c.general + "\r\nNrOfRows=1\r\n" + row(0, 0, 800));
        EXPECT_EQ(form.Read(path), c.loaded) << c.general;
        EXPECT_EQ(form.Rows().size(), c.loaded ? 1u : 0u) << c.general;
        if (c.asked)
            EXPECT_EQ(prompt.texts, QStringList{"Fehlerhafte Datei '" + path
                                                + "'!\nTrotzdem laden (Es koennen Fehler auftreten!)"});
        else
            EXPECT_TRUE(prompt.texts.isEmpty()) << c.general;
        // Clears the queued answer, which stays unused in the cases where nothing is asked, so it
        // cannot answer the next case.
        prompt.answers.clear();
    }
}

// With only a general row, a search that is not exact finds it for the header (0, 800) and for any
// other kind; an exact search fails and leaves the index untouched.
TEST_F(FormTemplateTest, FindRowFallsBackToTheGeneralRowUnlessExact)
{
    ASSERT_TRUE(form.Read(writeRows(row(0, 0, 0), 1)));
    const int kinds[][2] = {{0, 800}, {1, 1}, {2, 2}, {0, 500}, {0, 1005}};
    for (const auto &k : kinds) {
        int index = -1;
        EXPECT_TRUE(form.FindRow(k[0], k[1], &index, false));
        EXPECT_EQ(index, 0);
        index = 42;
        EXPECT_FALSE(form.FindRow(k[0], k[1], &index, true));
        EXPECT_EQ(index, 42);
    }

    // The first of two rows of a kind wins, and so does the first general row.
    ASSERT_TRUE(form.Read(writeRows(row(0, 3, 1) + row(1, 0, 0) + row(2, 3, 1) + row(3, 0, 0), 4)));
    // Rows 0 and 2 are both (3, 1), and rows 1 and 3 are general: the exact search returns 0, and
    // the fallback for (4, 1) returns 1.
    int index = -1;
    EXPECT_TRUE(form.FindRow(3, 1, &index, true));
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(form.FindRow(4, 1, &index, false));
    EXPECT_EQ(index, 1);

    // Without a general row nothing serves another kind.
    ASSERT_TRUE(form.Read(writeRows(row(0, 0, 800), 1)));
    index = 42;
    EXPECT_FALSE(form.FindRow(1, 1, &index, false));
    EXPECT_EQ(index, 42);
}

TEST_F(FormTemplateTest, SourcePositionNumbersCountInRowCellsOnly)
{
    const QString general = "[GENERAL]\r\nID=Template280404\r\nVersion=1\r\n";
    // The placeholder in an object of the first page does not count; in a row cell it counts even
    // with text before it.
    ASSERT_TRUE(form.Read(write(general + "NrOfSiteObjects1=1\r\n[SITE1OBJECT0]\r\nValue=#POS_UNITS_SOURCEPOSNR#\r\n")));
    EXPECT_FALSE(form.HasSourcePosNr());
    ASSERT_TRUE(form.Read(write(general + "NrOfRows=1\r\n" + row(0, 0, 0)
                                + "NrOfColumns=2\r\n[ROW0COLUMN1]\r\nValue=aus #POS_UNITS_SOURCEPOSNR#\r\n")));
    EXPECT_TRUE(form.HasSourcePosNr());
}

TEST_F(FormTemplateTest, ColumnSpansStayInsideTheColumns)
{
    ASSERT_TRUE(form.Read(form_fixture::fullFormPath()));
    // The rect is filled with junk beforehand to show that a failure resets it to FormRect() and
    // that a success sets top and bottom to 0.
    FormRect r{1, 2, 3, 4};
    EXPECT_TRUE(form.GetColumnSpan(1, 2, &r));
    EXPECT_EQ(r, (FormRect{200, 0, 1700, 0}));
    for (const auto &span : {std::pair{2, 3}, std::pair{-1, 0}, std::pair{0, 99}}) {
        r = {1, 2, 3, 4};
        EXPECT_FALSE(form.GetColumnSpan(span.first, span.second, &r));
        EXPECT_EQ(r, FormRect());
    }
}

TEST_F(FormTemplateTest, AFontNumberBeyondTheFontsUsesFontZero)
{
    // FontNr 5 points past the two fonts: the reader stores 0 in the cell and gives it FONT0, and
    // GetFont(5) also returns font 0.
    ASSERT_TRUE(form.Read(write("[GENERAL]\r\nID=Template280404\r\nVersion=1\r\nNrOfFonts=2\r\nNrOfRows=1\r\n"
                                "[FONT0]\r\nlfFaceName=Verdana\r\n[FONT1]\r\nlfFaceName=Tahoma\r\n"
                                + row(0, 0, 0) + "NrOfColumns=1\r\n[ROW0COLUMN0]\r\nFontNr=5\r\n")));
    const RowCell &cell = form.Rows()[0].Cells[0];
    EXPECT_EQ(cell.FontNr, 0);
    EXPECT_EQ(cell.Font.lfFaceName, QString("Verdana"));
    EXPECT_EQ(form.GetFont(5).lfFaceName, QString("Verdana"));
}

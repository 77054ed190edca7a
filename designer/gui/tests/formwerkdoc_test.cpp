/*
 * Exercises the designer document against files in a temporary folder: a new form, opening
 * present, missing and foreign files, saving, and clearing. Each test's ScriptedPrompt records the
 * messages the document shows, and when scripted it answers the document's questions, so
 * prompt.texts can be compared with the expected wording. Saved files are checked byte for byte
 * against utf16File of the expected INI text. They are also read back by a second document and by
 * the print side's CFormTemplate.
 */
#include "designer/gui/formwerkdoc.h"

#include "designer/designerstate.h"

#include "core/formfile.h"
#include "core/testing/formfixture.h"
#include "platform/inifile.h"
#include "platform/testing/scriptedprompt.h"
#include "platform/testing/testfiles.h"
#include "print/formtemplate.h"

#include <QDir>
#include <QTemporaryDir>

#include "platform/testing/qtprinters.h"

#include <gtest/gtest.h>

using form_fixture::utf16File;
using platform::AnswerNo;
using platform::AnswerYes;
using platform::ScriptedPrompt;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// The text a saved new form must have. Work areas are written as position and size: site 1, held
// as {200, 1000, 1900, 2770}, becomes PosX 200, PosY 1000, Width 1900-200 = 1700 and Height
// 2770-1000 = 1770.
const QString kNewFormFile = "[FILE_FORMAT_UTF16_LE_WITH_BOM]\r\n"
                             "[GENERAL]\r\nID=Template280404\r\nVersion=1\r\nHeight=2970\r\nWidth=2100\r\n"
                             "NrOfFonts=0\r\nNrOfSiteObjects1=0\r\nNrOfSiteObjects2=0\r\nNrOfWorkAreaColumns=0\r\n"
                             "NrOfRows=0\r\n"
                             "[WORKAREASITE1]\r\nPosX=200\r\nPosY=1000\r\nHeight=1770\r\nWidth=1700\r\n"
                             "[WORKAREASITE2]\r\nPosX=200\r\nPosY=500\r\nHeight=2270\r\nWidth=1700\r\n";

// Saving numbers the fonts into the document's layout, so the model after a save equals the
// fixture passed through FormFile::NumberFonts.
FormLayout numbered(FormLayout layout)
{
    FormFile::NumberFonts(layout);
    return layout;
}

class FormwerkDocTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    ScriptedPrompt prompt;
    DesignerState state;
    // Declared after state, so state is built before doc is given it.
    CFormwerkDoc doc{state};

private:
    QTemporaryDir m_dir;
};

}  // namespace

TEST_F(FormwerkDocTest, ANewFormIsA4WithTheDefaultWorkAreasAndCountsAsChanged)
{
    // OnNewDocument resets this earlier zoom to 1.0.
    doc.SetZoom(2.5);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.Zoom(), 1.0);
    EXPECT_TRUE(doc.GetPathName().isEmpty());
    FormLayout expected;
    expected.Width = 2100;
    expected.Height = 2970;
    expected.WorkAreaSite1 = {200, 1000, 1900, 2770};
    expected.WorkAreaSite2 = {200, 500, 1900, 2770};
    EXPECT_EQ(doc.Form(), expected);

    const QString file = path("neu.tp1");
    // DoSave takes the path and clears the modified flag.
    ASSERT_TRUE(doc.DoSave(file));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), file);
    EXPECT_EQ(readFile(file), utf16File(kNewFormFile));
}

TEST_F(FormwerkDocTest, OpeningAMissingFileOpensANewFormUnderThatPath)
{
    const QString file = path("fehlt.tp1");
    ASSERT_TRUE(doc.OnOpenDocument(file));
    EXPECT_EQ(prompt.texts, QStringList{"Cant find file: '" + file + "'!\nNew default file is opened."});
    EXPECT_EQ(doc.GetPathName(), file);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.Form().Width, 2100);
    EXPECT_EQ(doc.Form().Height, 2970);

    ASSERT_TRUE(doc.OnSaveDocument(doc.GetPathName()));
    // The first 64 bytes must match the header that a new INI file starts with.
    EXPECT_EQ(readFile(file).left(64), platform::IniFile::newFileHeader().left(64));
    EXPECT_EQ(readFile(file), utf16File(kNewFormFile));
}

TEST_F(FormwerkDocTest, ReadsTheHandWrittenFixture)
{
    // Opening keeps the zoom already set, unlike a new form.
    doc.SetZoom(1.5);
    ASSERT_TRUE(doc.OnOpenDocument(form_fixture::fullFormPath()));
    EXPECT_TRUE(prompt.texts.isEmpty());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.Zoom(), 1.5);
    // Each object and cell carries a copy of the font it names.
    EXPECT_EQ(doc.Form(), form_fixture::fullFormExpected());
}

TEST_F(FormwerkDocTest, AnotherIdOrVersionAsksWhetherToOpen)
{
    const QString falseId = "Template has false ID!\nOpen?";
    const QString falseVersion = "Temlate has not version 1 !\nOpen?";
    // The ID is compared without regard to case, so "template280404" opens without a question. A
    // wrong ID is asked about before a wrong version, and No to the ID ends the open before the
    // version is asked.
    const struct
    {
        const char *general;
        std::initializer_list<int> answers;
        QStringList asked;
        bool opened;
    } cases[] = {
        {"ID=template280404\r\nVersion=1", {}, {}, true},
        {"ID=Template280404\r\nVersion=2", {AnswerYes}, {falseVersion}, true},
        {"ID=Template280404\r\nVersion=2", {AnswerNo}, {falseVersion}, false},
        {"ID=Base280404\r\nVersion=1", {AnswerNo}, {falseId}, false},
        {"ID=Base280404\r\nVersion=2", {AnswerYes, AnswerNo}, {falseId, falseVersion}, false},
        {"ID=Base280404\r\nVersion=2", {AnswerYes, AnswerYes}, {falseId, falseVersion}, true},
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString file = path(QString("f%1.tp1").arg(++n));
        ASSERT_TRUE(writeFile(file, utf16File(QString("[GENERAL]\r\n") + c.general
                                              + "\r\nWidth=1480\r\nNrOfWorkAreaColumns=1\r\n")));
        CFormwerkDoc fresh(state);
        // Starting from a new form gives a known state, width 2100 with no columns, to check a
        // declined open against.
        ASSERT_TRUE(fresh.OnNewDocument());
        prompt.texts.clear();
        prompt.script(c.answers);
        EXPECT_EQ(fresh.OnOpenDocument(file), c.opened) << c.general;
        EXPECT_EQ(prompt.texts, c.asked) << c.general;
        // Opened like a version-1 file; declined leaves the document as it was.
        EXPECT_EQ(fresh.Form().Width, c.opened ? 1480 : 2100) << c.general;
        EXPECT_EQ(fresh.Form().Columns.size(), c.opened ? 1u : 0u) << c.general;
    }
}

TEST_F(FormwerkDocTest, ReadWriteReadGivesTheSameModel)
{
    ASSERT_TRUE(doc.OnOpenDocument(form_fixture::fullFormPath()));
    const FormLayout expected = numbered(form_fixture::fullFormExpected());
    // The font table holds the used fonts once each, in the order of first use.
    EXPECT_EQ(expected.Fonts, (std::vector<LogFont>{form_fixture::timesBold14(), form_fixture::arial10()}));

    const QString file = path("kopie.tp1");
    ASSERT_TRUE(doc.OnSaveDocument(file));
    EXPECT_EQ(doc.Form(), expected);

    CFormwerkDoc again(state);
    ASSERT_TRUE(again.OnOpenDocument(file));
    EXPECT_EQ(again.Form(), expected);
    const QByteArray bytes = readFile(file);
    ASSERT_TRUE(again.OnSaveDocument(file));
    // A second save of what was read back writes the same bytes.
    EXPECT_EQ(readFile(file), bytes);
}

TEST_F(FormwerkDocTest, TheMainProgramReadsWhatTheDesignerWrote)
{
    ASSERT_TRUE(doc.OnOpenDocument(form_fixture::fullFormPath()));
    doc.Form().Site1Objects[0].Value = "Angebot\nNr. #PROJECT_NR#";
    doc.Form().Rows[1].Cells[0].Font.lfFaceName = "Liberation Sans";
    const QString file = path("angebot.tp1");
    ASSERT_TRUE(doc.OnSaveDocument(file));

    CFormTemplate printed;
    ASSERT_TRUE(printed.Read(file));
    EXPECT_TRUE(prompt.texts.isEmpty());
    FormLayout expected = doc.Form();
    // The line break is written out as "#BR#", and that is what the print template reads back.
    expected.Site1Objects[0].Value = "Angebot#BR#Nr. #PROJECT_NR#";
    EXPECT_EQ(printed.Layout(), expected);
    // The fixture's two fonts, plus the cell whose face was changed, give three distinct fonts in
    // the printed template.
    EXPECT_EQ(printed.Fonts().size(), 3u);
    EXPECT_EQ(printed.Rows()[1].Cells[0].Font.lfFaceName, QString("Liberation Sans"));
}

TEST_F(FormwerkDocTest, AFailedSaveIsReportedAndKeepsTheModifiedFlag)
{
    ASSERT_TRUE(doc.OnNewDocument());
    const QString blocked = path("ordner.tp1");
    ASSERT_TRUE(QDir().mkdir(blocked));
    // One path lies in a folder that does not exist, and the other is itself a folder. Both fail
    // the same way and leave the path empty.
    for (const QString &file : {path("fehlt/form.tp1"), blocked}) {
        prompt.texts.clear();
        EXPECT_FALSE(doc.DoSave(file));
        EXPECT_TRUE(doc.IsModified());
        EXPECT_TRUE(doc.GetPathName().isEmpty());
        EXPECT_EQ(prompt.texts, QStringList{"Failed to save document."});
    }
    // The failed save did not replace the folder with a file.
    EXPECT_TRUE(QFileInfo(blocked).isDir());
}

TEST_F(FormwerkDocTest, ClearEmptiesFontsAndRowsOnly)
{
    ASSERT_TRUE(doc.OnOpenDocument(form_fixture::fullFormPath()));
    doc.Clear();
    EXPECT_TRUE(doc.Form().Fonts.empty());
    EXPECT_TRUE(doc.Form().Rows.empty());
    EXPECT_EQ(doc.Form().Site1Objects.size(), 2u);
    EXPECT_EQ(doc.Form().Columns.size(), 3u);
    EXPECT_EQ(doc.Form().Width, 2100);
}

/*
 * Tests CFormList, the list of print forms kept in templates.ini of the language data folder that
 * ProgramFolder sets up. Each test writes ini text with writeIni, loads or saves through the list,
 * and checks the entries, the saved text or the messages the prompt collected. The fixture's
 * ScriptedPrompt catches every message, so a test can count them and script the answer to the
 * damaged-file question.
 */
#include "core/formlist.h"
#include "core/testing/programfolder.h"
#include "platform/testing/scriptedprompt.h"

#include "platform/testing/qtprinters.h"

#include <gtest/gtest.h>

namespace {

const QString kFormListGeneral = "[GENERAL]\r\nID=TemplateConfig280404\r\nVersion=1\r\n";

class FormList : public ::testing::Test
{
protected:
    // folder is declared before list, so its context exists when the list is built from it.
    FormList()
        : list(folder.context)
    {
    }

    bool load(const QString &ini)
    {
        folder.writeIni("templates.ini", ini);
        return list.Load();
    }

    static FormEntry form(const QString &name)
    {
        FormEntry e;
        e.Name = name;
        e.DocTitle = "Angebot";
        e.TemplateIniPath = name + ".tp1";
        e.PriceMode = 4;
        e.EndNetto = 1;
        e.EndPGSumWithTax = 1;
        return e;
    }

    ProgramFolder folder;
    CFormList list;
    platform::ScriptedPrompt prompt;
};

TEST_F(FormList, SaveWritesANewFileAndReadsBack)
{
    FormEntry a = form("A");
    a.PrintDiscountGroupTotals = 1;
    list.Entries = {a};
    // Save of a missing file starts from the header line. The keys follow in the order shown, and
    // PrintDiscountGroupTotals is not among them.
    ASSERT_TRUE(list.Save());
    EXPECT_EQ(folder.readIni("templates.ini"),
              "[FILE_FORMAT_UTF16_LE_WITH_BOM]\r\n" + kFormListGeneral
                  + "NrOfTemplates=1\r\n"
                    "[TEMPLATE0]\r\nName=A\r\nDocTitle=Angebot\r\nTemplateIniPath=A.tp1\r\nPrintUnitsAsPositions=0\r\n"
                    "AddSamePositions=0\r\nNoUnderPos=0\r\nPriceMode=4\r\nEndNetto=1\r\nEndTax=0\r\nEndBrutto=0\r\n"
                    "EndText=0\r\nEndPGSum=0\r\nEndPGSumWithTax=1\r\n");
    CFormList back(folder.context);
    ASSERT_TRUE(back.Load());
    a.PrintDiscountGroupTotals = 0;  // kept in memory only
    EXPECT_EQ(back.Entries, QList<FormEntry>{a});
    EXPECT_TRUE(prompt.texts.isEmpty());
}

TEST_F(FormList, DefaultsAndFlags)
{
    // EndNetto=5 and NoUnderPos=-1 read as 1, the non-numeric EndTax reads as 0, and a missing
    // PriceMode reads as 1.
    ASSERT_TRUE(load(kFormListGeneral
                     + "NrOfTemplates=3\r\n"
                       "[TEMPLATE0]\r\nName=Ohne Preis\r\nEndNetto=5\r\nNoUnderPos=-1\r\n"
                       "[TEMPLATE1]\r\nName=Brutto\r\nPriceMode=12\r\nEndTax=x\r\n"));
    ASSERT_EQ(list.Entries.size(), 3);
    EXPECT_EQ(list.Entries[0].PriceMode, 1u);
    EXPECT_EQ(list.Entries[0].EndNetto, 1);
    EXPECT_EQ(list.Entries[0].NoUnderPos, 1);
    EXPECT_EQ(list.Entries[1].PriceMode, 12u);
    EXPECT_EQ(list.Entries[1].EndTax, 0);
    EXPECT_EQ(list.Entries[2].Name, QString());  // counted but absent: defaults
    EXPECT_EQ(list.Entries[2].PriceMode, 1u);

    ASSERT_TRUE(list.Save());
    // The flag is saved as 1, not as the 5 the file held.
    EXPECT_TRUE(folder.readIni("templates.ini").contains("[TEMPLATE0]\r\nName=Ohne Preis\r\nEndNetto=1\r\n"));
}

TEST_F(FormList, ASaveOfTwoOverThreeLeavesTheThirdUnread)
{
    list.Entries = {form("A"), form("B"), form("C")};
    ASSERT_TRUE(list.Save());
    // The second save counts two templates but leaves section TEMPLATE2 in the file.
    list.Entries.removeLast();
    ASSERT_TRUE(list.Save());
    EXPECT_TRUE(folder.readIni("templates.ini").contains("[TEMPLATE2]\r\nName=C\r\n"));
    CFormList back(folder.context);
    ASSERT_TRUE(back.Load());
    ASSERT_EQ(back.Entries.size(), 2);
    EXPECT_EQ(back.Entries[1].Name, QString("B"));
}

TEST_F(FormList, CountsTagAndMissingFile)
{
    list.Entries = {form("A")};
    // No templates.ini exists yet, so Load empties Entries and shows one message.
    EXPECT_FALSE(list.Load());
    EXPECT_TRUE(list.Entries.isEmpty());
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_TRUE(prompt.texts[0].startsWith("Fehler: Datei: '"));

    EXPECT_TRUE(load(kFormListGeneral + "NrOfTemplates=0\r\n"));
    EXPECT_TRUE(list.Entries.isEmpty());
    EXPECT_TRUE(load(kFormListGeneral + "NrOfTemplates=-3\r\n"));
    EXPECT_TRUE(list.Entries.isEmpty());
    EXPECT_TRUE(load(kFormListGeneral + "NrOfTemplates=4294967295\r\n"));  // -1 in 32 bits
    EXPECT_TRUE(list.Entries.isEmpty());
    EXPECT_TRUE(load(kFormListGeneral + "NrOfTemplates=2147483647\r\n"));
    // A huge count with no sections behind it is bounded by maxForms.
    EXPECT_EQ(list.Entries.size(), CFormList::maxForms);
    // More real forms than that are all kept.
    const int many = CFormList::maxForms + 10;
    QString forms = kFormListGeneral + QStringLiteral("NrOfTemplates=%1\r\n").arg(many);
    for (int i = 0; i < many; ++i)
        forms += QStringLiteral("[TEMPLATE%1]\r\nName=F%1\r\n").arg(i);
    EXPECT_TRUE(load(forms));
    ASSERT_EQ(list.Entries.size(), many);

    prompt.texts.clear();
    // A tag that differs only in case passes without a prompt.
    EXPECT_TRUE(load("[GENERAL]\r\nID=templateconfig280404\r\nVersion=1\r\nNrOfTemplates=1\r\n"));
    EXPECT_TRUE(prompt.texts.isEmpty());
    // Version 2 asks the question: No makes Load fail and empties the list, Yes reads the file.
    prompt.script({platform::AnswerNo});
    EXPECT_FALSE(load("[GENERAL]\r\nID=TemplateConfig280404\r\nVersion=2\r\nNrOfTemplates=1\r\n"));
    EXPECT_TRUE(list.Entries.isEmpty());
    EXPECT_EQ(prompt.texts.size(), 1);
    prompt.script({platform::AnswerYes});
    EXPECT_TRUE(load("[GENERAL]\r\nID=TemplateConfig280404\r\nVersion=2\r\nNrOfTemplates=1\r\n"));
    EXPECT_EQ(list.Entries.size(), 1);
}

TEST_F(FormList, AFailedSaveIsReported)
{
    BrandingStrings names = folder.context.GetBranding();
    // Points the data folder at a folder that does not exist, so the file cannot be written.
    names.ProgramDataFolder = "NoSuchFolder";
    folder.context.SetBranding(names);
    list.Entries = {form("A")};
    EXPECT_FALSE(list.Save());
}

}  // namespace

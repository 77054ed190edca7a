/*
 * Exercises the discount settings file. It covers writing the file in a fixed key order and
 * reading it back with its tag, version, count and number rules. It also covers the init factors
 * that fill in when the file or its tag is wrong, price-group renames applied from an XML file,
 * case-insensitive discount lookup, and the text-file reader with its encoding, binary and size
 * checks. Each test gets a fresh temporary program folder and a scripted prompt that records every
 * message and answers questions.
 */
#include "core/pricesettings.h"
#include "core/testing/programfolder.h"
#include "platform/testing/scriptedprompt.h"
#include "platform/textcodec.h"

#include <QDir>
#include <QFile>

#include "platform/testing/qtprinters.h"

#include <gtest/gtest.h>

namespace {

// The first line of every written file, and a general section with the tag and version that Load
// accepts without asking.
const QString kHeader = "[FILE_FORMAT_UTF16_LE_WITH_BOM]\r\n";
const QString kGeneral = "[GENERAL]\r\nID=Discounts280404\r\nVersion=1\r\n";

class PriceSettings : public ::testing::Test
{
protected:
    PriceSettings()
        : settings(folder.context)
    {
    }

    // Writes the text as discounts.ini in the data folder and returns what Load returns.
    int load(const QString &ini)
    {
        folder.writeIni("discounts.ini", ini);
        return settings.Load();
    }

    ProgramFolder folder;
    CPriceSettings settings;
    platform::ScriptedPrompt prompt;
};

TEST_F(PriceSettings, SaveWritesANewFileInTheOrderOfTheTable)
{
    settings.Tax = 19;
    settings.Currency = QString::fromUtf16(u"\u20AC");
    settings.NotEUR = 1;
    settings.EURfactor = 1.95583;
    DiscountRecord r;
    r.Producer = "Varnex";
    r.DiscountGroup = "A1";
    r.EKBasis = 1;
    r.EK = 0.45;
    r.VK1 = 1.3;
    r.VK1Basis = 2;
    r.VK2 = 1.4;
    r.VK2Basis = 2;
    r.VK3 = 1.25;
    r.VK3Basis = 1;
    settings.DiscountList = {r};
    ASSERT_EQ(settings.Save(), 1);
    // Keys follow a fixed table order, doubles carry six decimals and lines end in CR LF. The
    // reload returns every value unchanged.
    EXPECT_EQ(folder.readIni("discounts.ini"),
              kHeader + kGeneral + QString::fromUtf16(u"Tax=19.000000\r\nCurrency=\u20AC\r\nNotEUR=1\r\n")
                  + "EURfactor=1.955830\r\nNrOfDiscounts=1\r\n"
                    "[DISCOUNT0]\r\nProducer=Varnex\r\nDiscountGroup=A1\r\nEK=0.450000\r\nVK1=1.300000\r\n"
                    "VK2=1.400000\r\nVK3=1.250000\r\nEKBasis=1\r\nVK1Basis=2\r\nVK2Basis=2\r\nVK3Basis=1\r\n");

    CPriceSettings back(folder.context);
    ASSERT_EQ(back.Load(), 1);
    EXPECT_EQ(back.Tax, 19.0);
    EXPECT_EQ(back.Currency, settings.Currency);
    EXPECT_EQ(back.NotEUR, 1);
    EXPECT_EQ(back.EURfactor, 1.95583);
    EXPECT_EQ(back.DiscountList, settings.DiscountList);
    EXPECT_TRUE(prompt.texts.isEmpty());
}

TEST_F(PriceSettings, SavingAShorterListKeepsOtherSectionsAndReadsBackTheNewCount)
{
    settings.DiscountList.resize(3);
    ASSERT_EQ(settings.Save(), 1);
    // Saving one record after three leaves the old DISCOUNT1 and DISCOUNT2 sections in place. The
    // reload reads only as many sections as NrOfDiscounts now says.
    settings.DiscountList.resize(1);
    settings.DiscountList[0].Producer = "Only";
    ASSERT_EQ(settings.Save(), 1);
    EXPECT_TRUE(folder.readIni("discounts.ini").contains("[DISCOUNT2]"));
    CPriceSettings back(folder.context);
    ASSERT_EQ(back.Load(), 1);
    ASSERT_EQ(back.DiscountList.size(), 1);
    EXPECT_EQ(back.DiscountList[0].Producer, QString("Only"));
}

TEST_F(PriceSettings, AFailedSaveIsReported)
{
    BrandingStrings names = folder.context.GetBranding();
    // Pointing the data folder at a folder that does not exist makes the write fail, and Save
    // returns 0.
    names.ProgramDataFolder = "NoSuchFolder";
    folder.context.SetBranding(names);
    EXPECT_EQ(settings.Save(), 0);
}

TEST_F(PriceSettings, AMissingFileStillGivesTheInitFactors)
{
    // Only the init factors file exists, and its EKFaktor key feeds InitRecord.EK.
    folder.writeIni("initfactors.ini", "[GENERAL]\r\nID=INITFACTORS\r\nVersion=1\r\nEKFaktor=0.8\r\nVK1Basis=1\r\n");
    settings.Tax = 7;
    // The missing discounts file makes Load return 0 with one message. The init factors are still
    // read, and values already set are not reset.
    EXPECT_EQ(settings.Load(), 0);
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(prompt.texts[0], "Fehler: Datei: '" + folder.dataPath("discounts.ini") + "' kann nicht geoeffnet werden!");
    EXPECT_EQ(settings.Tax, 7.0);  // kept
    EXPECT_EQ(settings.InitRecord.EK, 0.8);
    EXPECT_EQ(settings.InitRecord.VK1Basis, 1);
    EXPECT_EQ(settings.InitRecord.VK2, 1.4);  // absent: its default
    EXPECT_EQ(settings.InitRecord.VK2Basis, 2);
    EXPECT_EQ(settings.InitRecord.EKBasis, 1);
}

TEST_F(PriceSettings, InitFactorsOfAnotherTagAreTheBuiltInOnes)
{
    // A wrong version or a different tag rejects the file without a message, leaving the built-in
    // factors in place.
    for (const char *ini : {"[GENERAL]\r\nID=initfactors\r\nVersion=2\r\nEKFaktor=0.8\r\n",
                            "[GENERAL]\r\nID=other\r\nVersion=1\r\nEKFaktor=0.8\r\n"}) {
        folder.writeIni("initfactors.ini", ini);
        EXPECT_EQ(settings.LoadInitFactors(), 0);
        EXPECT_EQ(settings.InitRecord.EK, 1.0);
        EXPECT_EQ(settings.InitRecord.VK1, 1.3);
        EXPECT_EQ(settings.InitRecord.VK3, 1.5);
        EXPECT_EQ(settings.InitRecord.VK3Basis, 2);
    }
    EXPECT_TRUE(prompt.texts.isEmpty());
}

TEST_F(PriceSettings, TagAndVersion)
{
    // Another letter case of the tag loads without a question.
    EXPECT_EQ(load("[GENERAL]\r\nID=discounts280404\r\nVersion=1\r\nTax=16\r\n"), 1);
    EXPECT_TRUE(prompt.texts.isEmpty());

    // A wrong version asks whether to load anyway. No returns 0 and applies nothing from that
    // file, so Tax keeps the 16 from the previous load and the list stays empty.
    prompt.script({platform::AnswerNo});
    EXPECT_EQ(load("[GENERAL]\r\nID=Discounts280404\r\nVersion=2\r\nTax=7\r\nNrOfDiscounts=1\r\n"), 0);
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(prompt.texts[0], "Fehlerhafte Datei '" + folder.dataPath("discounts.ini")
                                   + "'!\nTrotzdem laden (Es koennen Fehler auftreten!)");
    EXPECT_EQ(settings.Tax, 16.0);
    EXPECT_TRUE(settings.DiscountList.isEmpty());

    // With Yes scripted, a foreign tag loads and returns 1.
    prompt.script({platform::AnswerYes});
    EXPECT_EQ(load("[GENERAL]\r\nID=Other\r\nVersion=1\r\nTax=7\r\n"), 1);
    EXPECT_EQ(settings.Tax, 7.0);
}

TEST_F(PriceSettings, ReadingRules)
{
    // VK2 still reads as 1.5 despite the leading space and trailing junk, and "abc" reads as 0.
    // DISCOUNT3 lies beyond the count of 3 and is not read.
    ASSERT_EQ(load("[GENERAL]\r\nID=Discounts280404\r\nVersion=1\r\nNotEUR=2\r\nNrOfDiscounts=3\r\n"
                   "[DISCOUNT0]\r\nProducer=A\r\nDiscountGroup=1\r\nEK=0,5\r\nVK1=abc\r\nVK2= 1.5e0x\r\n"
                   "EKBasis=2\r\n"
                   "[DISCOUNT1]\r\nProducer=B\r\n"
                   "[DISCOUNT3]\r\nProducer=beyond the count\r\n"),
              1);
    EXPECT_EQ(settings.Tax, 19.0);        // absent
    EXPECT_EQ(settings.EURfactor, 1.0);   // absent
    EXPECT_EQ(settings.NotEUR, 0);        // only 1 is on
    ASSERT_EQ(settings.DiscountList.size(), 3);
    EXPECT_EQ(settings.DiscountList[0].EK, 0.0);  // "0,5": the number ends at the comma
    EXPECT_EQ(settings.DiscountList[0].VK1, 0.0);
    EXPECT_EQ(settings.DiscountList[0].VK2, 1.5);
    EXPECT_EQ(settings.DiscountList[0].EKBasis, 2);
    EXPECT_EQ(settings.DiscountList[1].Producer, QString("B"));
    EXPECT_EQ(settings.DiscountList[2], DiscountRecord());  // counted but absent

    // "19,5" reads as 19, and a negative count gives no records.
    EXPECT_EQ(load(kGeneral + "Tax=19,5\r\nNrOfDiscounts=-4\r\n"), 1);
    EXPECT_EQ(settings.Tax, 19.0);
    EXPECT_TRUE(settings.DiscountList.isEmpty());

    // A huge count with no sections behind it is cut to maxDiscounts default records.
    EXPECT_EQ(load(kGeneral + "NrOfDiscounts=2147483647\r\n"), 1);
    EXPECT_EQ(settings.DiscountList.size(), CPriceSettings::maxDiscounts);

    // More real groups than that are all kept.
    const int many = CPriceSettings::maxDiscounts + 100;
    QString groups = kGeneral + QStringLiteral("NrOfDiscounts=%1\r\n").arg(many);
    for (int i = 0; i < many; ++i)
        groups += QStringLiteral("[DISCOUNT%1]\r\nProducer=P\r\nDiscountGroup=G%1\r\n").arg(i);
    EXPECT_EQ(load(groups), 1);
    ASSERT_EQ(settings.DiscountList.size(), many);
    EXPECT_EQ(settings.DiscountList.back().DiscountGroup, QStringLiteral("G%1").arg(many - 1));

    const QString longText(6000, u'x');
    // Values are cut to 4999 characters.
    EXPECT_EQ(load(kGeneral + "Currency=" + longText + "\r\n"), 1);
    EXPECT_EQ(settings.Currency, longText.left(4999));
}

TEST_F(PriceSettings, RenamesChainAndAreWrittenBack)
{
    // Only change elements count, so the other element is skipped and three renames are read.
    folder.writeData("ChangePricegroups.xml",
                     "<?xml version=\"1.0\"?>\n<content>\n"
                     "  <change producer=\"P\" old=\"X\" new=\"Y\"/>\n"
                     "  <other producer=\"P\" old=\"Z\" new=\"W\"/>\n"
                     "  <change producer=\"p\" old=\"y\" new=\"Z\"/>\n"
                     "  <change producer=\"Q\" old=\"X\" new=\"never\"/>\n"
                     "</content>\n");
    // Record 0, p/x, is renamed in a chain, with producer and group compared without case. (P, X,
    // Y) turns x into Y, then (p, y, Z) turns Y into Z. (Q, X, never) does not apply to producer
    // p. Record 1 is already Z and stays so.
    ASSERT_EQ(load(kGeneral + "NrOfDiscounts=2\r\n[DISCOUNT0]\r\nProducer=p\r\nDiscountGroup=x\r\nEK=0.5\r\n"
                              "[DISCOUNT1]\r\nProducer=P\r\nDiscountGroup=Z\r\n"),
              1);
    ASSERT_EQ(settings.GetPriceGroupChanges().size(), 3);
    EXPECT_EQ(settings.GetPriceGroupChanges()[1], (PriceGroupChange{"p", "y", "Z"}));
    ASSERT_EQ(settings.DiscountList.size(), 2);
    EXPECT_EQ(settings.DiscountList[0].DiscountGroup, QString("Z"));
    EXPECT_EQ(settings.DiscountList[0].EK, 0.5);
    EXPECT_EQ(settings.DiscountList[1].DiscountGroup, QString("Z"));
    // The renamed group is saved back with the record's other keys unchanged and its producer as
    // it was written.
    EXPECT_TRUE(folder.readIni("discounts.ini").contains("[DISCOUNT0]\r\nProducer=p\r\nDiscountGroup=Z\r\nEK=0.5\r\n"));
}

TEST_F(PriceSettings, ARenameFileWithoutContentIsReportedOnce)
{
    // The root element must be spelled "content". "Content" gives one message and no renames, and
    // Load still succeeds.
    folder.writeData("ChangePricegroups.xml", "<Content><change producer=\"P\" old=\"X\" new=\"Y\"/></Content>");
    EXPECT_EQ(load(kGeneral), 1);
    EXPECT_EQ(prompt.texts, QStringList{"Kein Abschnitt 'Content' in XML-Datei"});
    EXPECT_TRUE(settings.GetPriceGroupChanges().isEmpty());
}

TEST_F(PriceSettings, ARenameFileInUtf8IsReadAsAnsi)
{
    // The two UTF-8 bytes of one letter are decoded one byte per character, giving two characters.
    folder.writeData("ChangePricegroups.xml", "<content><change producer=\"P\" old=\"X\" new=\"\xC3\x84\"/></content>");
    EXPECT_EQ(settings.LoadPriceGroupChanges(), 1);
    ASSERT_EQ(settings.GetPriceGroupChanges().size(), 1);
    EXPECT_EQ(settings.GetPriceGroupChanges()[0].NewGroup, QString::fromUtf16(u"\u00C3\u201E"));
}

TEST_F(PriceSettings, FindDiscountTakesTheFirstMatchWithoutRegardToCase)
{
    DiscountRecord a;
    a.Producer = "Varnex";
    a.DiscountGroup = "A1";
    a.EK = 0.1;
    DiscountRecord b = a;
    b.EK = 0.2;
    DiscountRecord umlaut = a;
    umlaut.Producer = QString::fromUtf16(u"\u00C4rger");
    settings.DiscountList = {a, b, umlaut};
    DiscountRecord found;
    // Of the two equal matches the first, with EK 0.1, is returned.
    ASSERT_EQ(settings.FindDiscount("a1", "VARNEX", found), 1);
    EXPECT_EQ(found.EK, 0.1);
    // Case folding does not join this non-ASCII capital with its lower-case form. Groups must also
    // match whole, so "A" does not find "A1".
    EXPECT_EQ(settings.FindDiscount("A1", QString::fromUtf16(u"\u00E4rger"), found), 0);
    EXPECT_EQ(settings.FindDiscount("A", "Varnex", found), 0);
}

TEST_F(PriceSettings, ReadTextFileToString)
{
    QString text = "old";
    // An empty path shows a message and clears the output text.
    EXPECT_EQ(CPriceSettings::ReadTextFileToString(QString(), text), 0);
    EXPECT_EQ(prompt.texts, QStringList{"Keine Datei angegeben!"});
    EXPECT_EQ(text, QString());

    prompt.texts.clear();
    // A file that does not exist fails without a message.
    EXPECT_EQ(CPriceSettings::ReadTextFileToString(folder.dataPath("none.xml"), text), 0);
    EXPECT_TRUE(prompt.texts.isEmpty());

    // A little-endian UTF-16 byte order mark selects UTF-16 decoding, and the mark itself does not
    // appear in the text.
    folder.writeData("u.xml", QByteArray("\xFF\xFE", 2) + platform::toUtf16LE(QString::fromUtf16(u"<a b=\"\u20AC\"/>")));
    EXPECT_EQ(CPriceSettings::ReadTextFileToString(folder.dataPath("u.xml"), text), 1);
    EXPECT_EQ(text, QString::fromUtf16(u"<a b=\"\u20AC\"/>"));

    // Text ends at the first zero; much shorter than the file means binary data.
    folder.writeData("b.xml", QByteArray("<a/>") + QByteArray(100, '\0'));
    EXPECT_EQ(CPriceSettings::ReadTextFileToString(folder.dataPath("b.xml"), text), 0);
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_TRUE(prompt.texts[0].startsWith("Fehler beim Konvertieren des Dateiinhalts"));
    // Forty trailing zeros after four characters still pass, and the text is cut at the first
    // zero.
    folder.writeData("s.xml", QByteArray("<a/>") + QByteArray(40, '\0'));
    EXPECT_EQ(CPriceSettings::ReadTextFileToString(folder.dataPath("s.xml"), text), 1);
    EXPECT_EQ(text, QString("<a/>"));

    // A file above the cap fails unread, as an unreadable one does (the file is sparse).
    prompt.texts.clear();
    // One byte over the cap is enough: the reader returns 0 and shows nothing.
    ASSERT_TRUE(QFile::resize(folder.dataPath("s.xml"), CPriceSettings::maxTextFileSize + 1));
    EXPECT_EQ(CPriceSettings::ReadTextFileToString(folder.dataPath("s.xml"), text), 0);
    EXPECT_TRUE(prompt.texts.isEmpty());
}

}  // namespace

/*
 * Tests CGeneralSettings as it loads and saves base.ini in a temporary program folder. Load
 * answers 1 on success. It answers 0 and shows a prompt when the file is missing or its tag and
 * version are refused. The tests cover start-up keys with their defaults and conversions, older
 * address sections used as a fallback, column lists read only as far as their built-in length, and
 * the exact text and order that Save writes. The ScriptedPrompt member records each prompt text
 * and can be given scripted answers.
 */
#include "core/generalsettings.h"
#include "core/testing/programfolder.h"
#include "platform/testing/scriptedprompt.h"

#include "platform/testing/qtprinters.h"

#include <gtest/gtest.h>

namespace {

// A GENERAL section with the ID and version that Load accepts; the refused case further down
// changes both the ID's case and the version.
const QString kSettingsGeneral = "[GENERAL]\r\nID=Base280404\r\nVersion=1\r\n";

class GeneralSettings : public ::testing::Test
{
protected:
    // The settings object is built on the folder's context, so Load and Save use the temporary
    // folder's base.ini.
    GeneralSettings()
        : settings(folder.context)
    {
    }

    int load(const QString &ini)
    {
        // The given text becomes base.ini before loading, so each call of load starts from that
        // file alone.
        folder.writeIni("base.ini", ini);
        return settings.Load();
    }

    // Members are constructed in declaration order, so folder, and with it folder.context, exists
    // before settings is constructed from it.
    ProgramFolder folder;
    CGeneralSettings settings;
    platform::ScriptedPrompt prompt;
};

TEST_F(GeneralSettings, AMissingFileGivesTheBuiltInColumns)
{
    // Values are preset so the test can tell what a missing file resets: ColumnWidths2 goes back
    // to its built-in list, while WindowSize keeps 3.
    settings.ColumnWidths2 = {1};
    settings.WindowSize = 3;
    EXPECT_EQ(settings.Load(), 0);
    // Exactly one prompt is shown, and its text includes the full path of the missing file.
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_TRUE(prompt.texts[0].contains(folder.dataPath("base.ini")));
    EXPECT_EQ(settings.ColumnWidths1, QList<std::int32_t>({8, 15, 57, 10, 10}));
    EXPECT_EQ(settings.ColumnWidths2, QList<std::int32_t>({5, 7, 48, 11, 11, 9, 9}));
    EXPECT_EQ(settings.ColumnWidths3, QList<std::int32_t>({13, 7, 20, 20, 20, 20}));
    EXPECT_EQ(settings.WindowSize, 3);
}

TEST_F(GeneralSettings, StartUpChoices)
{
    struct Case
    {
        const char *keys;
        std::int32_t priceMode, simpleSwitch, windowSize;
    };
    // Without the keys, the price mode is 1, the switch 0 and the window size 0. Any nonzero
    // switch, including 5 and -1, reads as 1. " 2px" reads as 2. "Empty" keeps the price mode at
    // 1, but "empty" gives 0.
    const Case cases[] = {
        {"", 1, 0, 0},
        {"StandardPriceMode=12\r\nSimplePriceModeSwitch=5\r\nWindowSize=4\r\n", 12, 1, 4},
        {"StandardPriceMode=Empty\r\nSimplePriceModeSwitch=0\r\nWindowSize= 2px\r\n", 1, 0, 2},
        {"StandardPriceMode=empty\r\nSimplePriceModeSwitch=-1\r\n", 0, 1, 0},  // only "Empty" means unset
    };
    for (const Case &c : cases) {
        ASSERT_EQ(load(kSettingsGeneral + c.keys), 1) << c.keys;
        EXPECT_EQ(settings.StandardPriceMode, c.priceMode) << c.keys;
        EXPECT_EQ(settings.SimplePriceModeSwitch, c.simpleSwitch) << c.keys;
        EXPECT_EQ(settings.WindowSize, c.windowSize) << c.keys;
    }
    // A file that loads shows no prompt in any of the cases.
    EXPECT_TRUE(prompt.texts.isEmpty());
}

TEST_F(GeneralSettings, OldAddressSectionsServeUntilTheNewOnesAreWritten)
{
    // The older FIRMENDATEN and LIEFERANT sections supply the addresses. COMPANYADDRESS still
    // takes part: its Taxnumber DE123 is used instead of the old SteuerNr.
    ASSERT_EQ(load(kSettingsGeneral
                   + "[FIRMENDATEN]\r\nName1=Elektro Meier\r\nName2=\r\nStrasse=Hauptstr. 1\r\nOrt=Berlin\r\n"
                     "SteuerNr=Empty\r\n"
                     "[LIEFERANT]\r\nKundenNr=4711\r\n"
                     "[COMPANYADDRESS]\r\nTaxnumber=DE123\r\nPlz=ignored\r\n"),
              1);
    EXPECT_EQ(settings.Company.Name1, QString("Elektro Meier"));
    EXPECT_EQ(settings.Company.Name2, QString());  // present but empty
    EXPECT_EQ(settings.Company.Street, QString("Hauptstr. 1"));
    EXPECT_EQ(settings.Company.City, QString("Berlin"));
    // Zipcode stays empty because the COMPANYADDRESS section is read under the key Zipcode, so Plz
    // there is not picked up.
    EXPECT_EQ(settings.Company.Zipcode, QString());
    EXPECT_EQ(settings.Company.Taxnumber, QString("DE123"));
    EXPECT_EQ(settings.Supplier.Customernumber, QString("4711"));

    // The user moves the company to Bonn: the saved address survives the next start.
    settings.Company.City = "Bonn";
    // Save writes the new sections, and on the next load they win over the old ones: City reads
    // Bonn even though the file still holds Ort=Berlin.
    ASSERT_EQ(settings.Save(), 1);
    CGeneralSettings back(folder.context);
    ASSERT_EQ(back.Load(), 1);
    EXPECT_EQ(back.Company.City, QString("Bonn"));
    EXPECT_EQ(back.Company.Name1, QString("Elektro Meier"));
    EXPECT_EQ(back.Supplier.Customernumber, QString("4711"));
    // The old sections stay in the file as they were.
    EXPECT_TRUE(folder.readIni("base.ini").contains("Ort=Berlin"));
}

TEST_F(GeneralSettings, ColumnsReadOnlyAsFarAsTheListsGo)
{
    // Column7 is past the seven built-in entries of COLUMNS2 and is ignored. Column5=x in COLUMNS3
    // does not parse and becomes 0, and unlisted columns keep their defaults.
    ASSERT_EQ(load(kSettingsGeneral + "[COLUMNS2]\r\nColumn0=10\r\nColumn7=99\r\n[COLUMNS3]\r\nColumn5=x\r\n"), 1);
    EXPECT_EQ(settings.ColumnWidths2, QList<std::int32_t>({10, 7, 48, 11, 11, 9, 9}));
    EXPECT_EQ(settings.ColumnWidths3, QList<std::int32_t>({13, 7, 20, 20, 20, 0}));
}

TEST_F(GeneralSettings, SaveWritesANewFileInOrderAndReadsBack)
{
    // SimplePriceModeSwitch 5 is saved as 1. The expected text shows the order: a UTF-16 marker
    // section, GENERAL, the two address sections, then the three column sections. The non-ASCII
    // city name is saved and read back unchanged.
    settings.ProgramVersionCount = 3;
    settings.StandardPriceMode = 12;
    settings.SimplePriceModeSwitch = 5;
    settings.WindowSize = 1;
    settings.Company = {"A", "B", "C", "D", QString::fromUtf16(u"K\u00F6ln"), "F"};
    settings.Supplier = {"G", "H", "I", "J", "K", "L"};
    ASSERT_EQ(settings.Save(), 1);
    EXPECT_EQ(folder.readIni("base.ini"),
              "[FILE_FORMAT_UTF16_LE_WITH_BOM]\r\n" + kSettingsGeneral
                  + "ProgramVersionCount=3\r\nStandardPriceMode=12\r\nSimplePriceModeSwitch=1\r\nWindowSize=1\r\n"
                  + QString::fromUtf16(u"[COMPANYADDRESS]\r\nName1=A\r\nName2=B\r\nStreet=C\r\nZipcode=D\r\n"
                                       u"City=K\u00F6ln\r\nTaxnumber=F\r\n")
                  + "[SUPPLIERADDRESS]\r\nName1=G\r\nName2=H\r\nStreet=I\r\nZipcode=J\r\nCity=K\r\nCustomernumber=L\r\n"
                    "[COLUMNS1]\r\nColumn0=8\r\nColumn1=15\r\nColumn2=57\r\nColumn3=10\r\nColumn4=10\r\n"
                    "[COLUMNS2]\r\nColumn0=5\r\nColumn1=7\r\nColumn2=48\r\nColumn3=11\r\nColumn4=11\r\nColumn5=9\r\n"
                    "Column6=9\r\n"
                    "[COLUMNS3]\r\nColumn0=13\r\nColumn1=7\r\nColumn2=20\r\nColumn3=20\r\nColumn4=20\r\n"
                    "Column5=20\r\n");
    CGeneralSettings back(folder.context);
    ASSERT_EQ(back.Load(), 1);
    EXPECT_EQ(back.StandardPriceMode, 12);
    EXPECT_EQ(back.SimplePriceModeSwitch, 1);
    EXPECT_EQ(back.Company.City, settings.Company.City);
    EXPECT_EQ(back.Supplier.Name2, QString("H"));
}

TEST_F(GeneralSettings, TagVersionAndFailedSave)
{
    // The one prompt raised by the refused tag is answered No; Load then answers 0 and does not
    // read WindowSize=5.
    prompt.script({platform::AnswerNo});
    EXPECT_EQ(load("[GENERAL]\r\nID=BASE280404\r\nVersion=2\r\nWindowSize=5\r\n"), 0);
    EXPECT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(settings.WindowSize, 0);

    // An address longer than 255 characters is cut.
    EXPECT_EQ(load(kSettingsGeneral + "[COMPANYADDRESS]\r\nName1=" + QString(300, 'n') + "\r\n"), 1);
    EXPECT_EQ(settings.Company.Name1.size(), 255);

    // Pointing the settings file at a folder that does not exist makes Save answer 0.
    BrandingStrings names = folder.context.GetBranding();
    names.GeneralSettingsFile = "missing-folder/base.ini";
    folder.context.SetBranding(names);
    EXPECT_EQ(settings.Save(), 0);
}

TEST_F(GeneralSettings, UnitNames)
{
    // Codes 1 to 5 answer 1 with a unit name. Codes 0 and 6 answer 0 and still overwrite the text,
    // leaving it empty instead of "x".
    const char *names[] = {"", "Stk.", "m", "Std.", "Rolle", "Pack", ""};
    for (int code = 0; code <= 6; ++code) {
        QString text = "x";
        EXPECT_EQ(settings.GetUnitName(code, text), code >= 1 && code <= 5 ? 1 : 0);
        EXPECT_EQ(text, QString(names[code]));
    }
    QString text;
    EXPECT_EQ(settings.GetUnitName(-1, text), 0);
}

}  // namespace

// The catalog tables: settings, text tables, articles with their prices,
// discount pairs, the structure tree, encodings, and the load report.
#include "catalog-plugin/testing/catalogtestsupport.h"

#include "platform/testing/qtprinters.h"
#include "platform/testing/scriptedprompt.h"
#include "platform/testing/testfiles.h"
#include "platform/textcodec.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace catalogtest;

namespace {

class CatalogTablesTest : public ::testing::Test
{
protected:
    // The tables are written into this temporary folder; article, text and structure tables go
    // into its Data subfolder.
    CatalogTablesTest() { QDir(m_dir.path()).mkdir(QStringLiteral("Data")); }

    void table(const QString &name, const QByteArray &bytes)
    {
        testing_support::writeFile(m_dir.filePath(name), bytes);
    }
    void load(const QString &sign = QStringLiteral("de"))
    {
        platform::ScriptedPrompt prompt;  // no products.dat here: one message
        // The catalog folder is passed with a trailing '/'.
        catalog.Load(m_dir.path() + u'/', sign);
        messages = prompt.texts;
    }

    QTemporaryDir m_dir;
    CCatalog catalog;
    QStringList messages;
};

}  // namespace

TEST_F(CatalogTablesTest, ArticlesAndTheirPrices)
{
    // Two rows set %producer; the later one wins, and setting keys are case-sensitive.
    table(QStringLiteral("PluginVarnex.csv"), "# settings\r\n%producer;ACME\r\n%other;x\r\n%producer;LUX\r\n");
    // The row before the header is skipped. "12,50" and "1.5" both parse, "-" and negative prices
    // drop the row, and a short row such as X-1 still loads.
    table(QStringLiteral("Data/articles.csv"),
          "A-0;ignored before the header;1\r\n"
          "$ArtNo;$listprice;$pricegroup;$ean;$rangecolor\r\n"
          "# a comment\r\n"
          "AB12;12,50;G1;4001;weiss\r\n"
          "MINUS;-;G1;;\r\n"
          "NEG;-3,10;G1;;\r\n"
          "X-1;1.5;G2\r\n"
          "ab12;7;G1;;\r\n");
    load();
    EXPECT_EQ(catalog.GetSetting(QStringLiteral("%producer")), u"LUX");
    EXPECT_EQ(catalog.GetSetting(QStringLiteral("%Producer")), u"");
    EXPECT_FALSE(catalog.IsLoaded());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(u"products.dat"));

    ASSERT_EQ(catalog.Articles().size(), 3u);  // withdrawn prices are not loaded
    const CatalogArticle &first = *catalog.Articles()[0];
    EXPECT_EQ(first.articleNumber, u"AB12");
    EXPECT_EQ(first.listPrice, 12.5);
    EXPECT_EQ(first.description, u"AB12");  // no description column
    EXPECT_EQ(first.producer, u"LUX");      // no producer column
    EXPECT_EQ(first.ean, u"4001");
    EXPECT_EQ(first.rangeColour, u"weiss");
    EXPECT_EQ(catalog.Articles()[1]->articleNumber, u"X-1");
    EXPECT_EQ(catalog.Articles()[1]->listPrice, 1.5);

    // The later row of the same number wins the index; both stay in the list.
    ASSERT_NE(catalog.FindArticle(QStringLiteral("Ab12")), nullptr);
    // Article lookup ignores case, so "Ab12" finds the row written "ab12".
    EXPECT_EQ(catalog.FindArticle(QStringLiteral("Ab12"))->listPrice, 7.0);
    EXPECT_EQ(catalog.FindArticle(QStringLiteral("MINUS")), nullptr);
    // Pairs are producer;price group without repeats: AB12 and ab12 share LUX;G1.
    EXPECT_EQ(catalog.DiscountPairs(), QStringList({QStringLiteral("LUX;G1"), QStringLiteral("LUX;G2")}));

    // A start of -5 still finds "X-1" at index 1. From 1, "ab" skips AB12 at 0 and finds ab12 at
    // 2; no match gives -1.
    EXPECT_EQ(catalog.FindArticleByText(QStringLiteral("x-"), -5), 1);
    EXPECT_EQ(catalog.FindArticleByText(QStringLiteral("ab"), 1), 2);
    EXPECT_EQ(catalog.FindArticleByText(QStringLiteral("zz"), 0), -1);
    QString price;
    // Two decimals: 3.005 comes out as "3.00", not "3.01".
    CCatalog::FormatPrice(3.005, &price);
    EXPECT_EQ(price, u"3.00");
}

TEST_F(CatalogTablesTest, DiscountPairsAndDescriptions)
{
    table(QStringLiteral("Data/articles.csv"),
          "$artno;$producer;$description;$listprice;$pricegroup\r\n"
          "1;P;Schalter weiss;1;1\r\n"
          "2;P;Taster;1;1\r\n"
          "3;p;Dose;1;1\r\n");
    load();
    // Producers differing only in case make separate pairs.
    EXPECT_EQ(catalog.DiscountPairs(), QStringList({QStringLiteral("P;1"), QStringLiteral("p;1")}));
    // The search also matches the description, ignoring case.
    EXPECT_EQ(catalog.FindArticleByText(QStringLiteral("schalter"), 0), 0);
}

TEST_F(CatalogTablesTest, BlankLinesAreNoRows)
{
    table(QStringLiteral("PluginVarnex.csv"), "\r\n%producer;P\r\n");
    // Empty lines and lines of only blanks or tabs are not rows, in every table.
    table(QStringLiteral("Data/articles.csv"), "$artno;$description;$listprice;$pricegroup\r\n\r\n1;Dose;1;1\r\n \t \r\n\n");
    table(QStringLiteral("Data/options.csv"), "$key;$text_de\r\n7;gr\xC3\xBCn\r\n   \r\n");
    table(QStringLiteral("Data/catalogstructure.csv"), "$artno;$structure_de\r\n\r\n1;A|B\r\n\t\r\n");
    load();
    ASSERT_EQ(catalog.Articles().size(), 1u);
    EXPECT_EQ(catalog.DiscountPairs(), QStringList({QStringLiteral("P;1")}));
    // A missing key answers with itself: the empty key gives "" and "   " gives "   ".
    EXPECT_EQ(catalog.GetCatalogTextByKey(QString(), CatalogTextOption), u"");  // the key itself: no row
    EXPECT_EQ(catalog.GetCatalogTextByKey(QStringLiteral("   "), CatalogTextOption), u"   ");
    ASSERT_EQ(catalog.StructureRoot().Children().size(), 1u);
    EXPECT_EQ(catalog.StructureRoot().Children()[0]->Name(), u"A");
}

TEST_F(CatalogTablesTest, HeaderWithoutPriceColumnLoadsNoArticles)
{
    // Without a $listprice column no article loads, yet the structure table is still read.
    table(QStringLiteral("Data/articles.csv"), "$artno;$description\r\nA;B\r\n");
    table(QStringLiteral("Data/catalogstructure.csv"), "$artno;$structure_de\r\nA;Gruppe|A\r\n");
    load();
    EXPECT_TRUE(catalog.Articles().empty());
    EXPECT_TRUE(catalog.DiscountPairs().isEmpty());
    EXPECT_EQ(catalog.StructureRoot().Children().size(), 1u);  // the file opened: the tree is read
}

TEST_F(CatalogTablesTest, StructureTree)
{
    table(QStringLiteral("Data/articles.csv"), "$artno;$listprice\r\n");
    // "=" repeats the earlier row's entry at that level, and entries are trimmed. A1's path A|B is
    // replaced by B2's a|b; C1 becomes A|C; the "#" row is a comment.
    table(QStringLiteral("Data/catalogstructure.csv"),
          "$artno;$STRUCTURE_DE\r\n"
          "X1; = |X\r\n"
          "A1;A|B\r\n"
          "C1;=|  C \r\n"
          "B2;a|b\r\n"
          "#;comment\r\n");
    load();
    const CatalogNode &root = catalog.StructureRoot();
    ASSERT_EQ(root.Children().size(), 2u);
    EXPECT_EQ(root.Children()[0]->Name(), u"=");  // no earlier row to repeat
    const CatalogNode *a = root.Children()[1].get();
    EXPECT_EQ(a->Name(), u"A");
    ASSERT_EQ(a->Children().size(), 2u);
    EXPECT_EQ(a->Children()[0]->ArticleNumber(), u"B2");  // same path, case ignored: replaced
    EXPECT_EQ(a->Children()[1]->Name(), u"C");
    EXPECT_EQ(a->Children()[1]->Parent(), a);
    EXPECT_EQ(root.FindByArticle(QStringLiteral("c1")), a->Children()[1].get());
    EXPECT_EQ(root.FindByArticle(QStringLiteral("none")), nullptr);
}

TEST_F(CatalogTablesTest, StructureStopsAtARowBeforeTheHeader)
{
    table(QStringLiteral("Data/articles.csv"), "$artno;$listprice\r\n");
    // A data row before the header ends the structure table, so nothing after it is read either.
    table(QStringLiteral("Data/catalogstructure.csv"), "A1;A|B\r\n$artno;$structure_de\r\nC1;C\r\n");
    load();
    EXPECT_TRUE(catalog.StructureRoot().Children().empty());
}

TEST_F(CatalogTablesTest, StructureNeedsTheArticleTable)
{
    // Without articles.csv the structure table is not read.
    table(QStringLiteral("Data/catalogstructure.csv"), "$artno;$structure_de\r\nC1;C\r\n");
    load();
    EXPECT_TRUE(catalog.StructureRoot().Children().empty());
}

TEST_F(CatalogTablesTest, DeepPathsAreCut)
{
    table(QStringLiteral("Data/articles.csv"), "$artno;$listprice\r\n");
    QByteArray path;
    for (int i = 0; i < 100000; ++i)
        path += "x|";
    table(QStringLiteral("Data/catalogstructure.csv"), "$artno;$structure_de\r\nC1;" + path + "\r\n");
    load();
    int depth = 0;
    for (const CatalogNode *n = &catalog.StructureRoot(); !n->Children().empty(); n = n->Children()[0].get())
        ++depth;
    // 100000 levels are cut to 64.
    EXPECT_EQ(depth, 64);
}

TEST_F(CatalogTablesTest, TextTablesInEveryEncoding)
{
    // UTF-8 without and with byte-order mark, and UTF-16LE with its mark.
    table(QStringLiteral("Data/options.csv"), "$key;$text_de;$text_en\r\n7;Gr\xC3\xBC\x6E;green\r\n7;gr\xC3\xBCn\r\n");
    table(QStringLiteral("Data/informations.csv"), "\xEF\xBB\xBF$key;$text_de\r\n1;Hinweis \xC3\xA4\r\n");
    table(QStringLiteral("Data/extras.csv"),
          "\xFF\xFE" + platform::toUtf16LE(QStringLiteral("$key;$text_de\r\nEX;beleuchtet \u00DF\r\n")));
    table(QStringLiteral("Data/designs.csv"), "$key;$text_print_de;$text_selection_de\r\n1;Linea;Linea flach\r\n");
    load();
    EXPECT_EQ(catalog.GetCatalogText(7, CatalogTextOption), u"gr\u00FCn");  // the later row replaces
    EXPECT_EQ(catalog.GetCatalogText(1, CatalogTextInformation), u"Hinweis \u00E4");
    EXPECT_EQ(catalog.GetCatalogTextByKey(QStringLiteral("EX"), CatalogTextExtra), u"beleuchtet \u00DF");
    EXPECT_EQ(catalog.GetCatalogText(1, CatalogTextProgrammePrint), u"Linea");
    EXPECT_EQ(catalog.GetCatalogText(1, CatalogTextProgrammeSelection), u"Linea flach");
    EXPECT_EQ(catalog.GetCatalogText(2, CatalogTextOption), u"2");  // a missing key answers itself
    // An unknown table number also answers with the key.
    EXPECT_EQ(catalog.GetCatalogText(7, 11), u"7");

    load(QStringLiteral("EN"));  // column names ignore case
    EXPECT_EQ(catalog.GetCatalogText(7, CatalogTextOption), u"");
    load(QString());  // no language sign: the column "$text_" is missing, every key has an empty text
    EXPECT_EQ(catalog.GetCatalogText(7, CatalogTextOption), u"");
}

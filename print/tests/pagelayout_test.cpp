/*
 * Tests how CPageLayout places print lines on pages and draws them on a CRecordingCanvas at 254
 * dpi, so every expected coordinate is in tenths of a millimetre. The fixture connects a project,
 * the fixture's settings, a placeholder replacer, the form files and the layout. A test loads a
 * form from layoutfixture, passes lines to Layout (or a CPrintDataBuilder to Begin), and then
 * calls page() for each page and looks up the drawn texts. Page breaks, closing lines, price-group
 * tables, fonts, page objects and the resolution of picture paths are covered.
 */
#include "print/pagelayout.h"

#include "print/recordingcanvas.h"
#include "print/testing/layoutfixture.h"
#include "print/printdatabuilder.h"
#include "print/testing/printfixture.h"

#include "platform/inifile.h"
#include "platform/testing/scriptedprompt.h"
#include "platform/stringformat.h"

#include <gtest/gtest.h>

using namespace layout_fixture;

namespace {

// Kind (3, 1) has no row of its own in basicForm, so such lines are drawn with the general row (0,
// 0).
PrintLine position(const QString &nr, const QString &description, const QString &total = QString())
{
    PrintLine line = CPageLayout::KindLine(3, 1);
    line.PosNr = nr;
    line.PosDescription = description;
    line.PosGPrice = total;
    return line;
}

QList<PrintLine> numberedPositions(int count)
{
    QList<PrintLine> lines;
    for (int i = 1; i <= count; ++i)
        lines.append(position(QString::number(i), QStringLiteral("Schalter %1").arg(i), QStringLiteral("1.00")));
    return lines;
}

class PageLayoutTest : public ::testing::Test
{
protected:
    // The members are initialized in their declared order: settings and project before the
    // replacer, and the replacer and files before the layout, which keeps references to them and
    // the folder path.
    PageLayoutTest() : replacer(project, settings.prices, settings.general), layout(form, replacer, files.folder())
    {
        // Selling prices are the default for every test; single tests set other modes on the same
        // FormEntry before Layout.
        layout.Data().Form.PriceMode = PRICEMODE_SELLING;
    }

    void load(FormLayout layoutOfForm) { ASSERT_TRUE(files.load(std::move(layoutOfForm), form)); }

    // What page `page` draws.
    QList<CRecordingCanvas::Text> page(int number)
    {
        // Without this the texts of the page drawn before would still be in the canvas.
        canvas.Clear();
        layout.PrintPage(canvas, number);
        return canvas.Texts;
    }

    // Returns the first drawn text equal to `text`, or nullptr.
    static const CRecordingCanvas::Text *find(const QList<CRecordingCanvas::Text> &texts, const QString &text)
    {
        for (const CRecordingCanvas::Text &t : texts)
            if (t.text == text)
                return &t;
        return nullptr;
    }

    print_fixture::Settings settings;
    CProjectData project;
    CPlaceholderReplacer replacer;
    FormFiles files;
    CFormTemplate form;
    CPageLayout layout;
    CRecordingCanvas canvas{254};
};

TEST_F(PageLayoutTest, ATooWideAmountPrintsHashesOneLineHigh)
{
    load(basicForm());
    // The fourth argument is the VAT percentage; the third is the run total.
    layout.Layout(canvas, {position("1", "Dose", "123456789012.00"), position("2", "Rahmen", "4.00")}, {}, 0, 19);
    const auto texts = page(1);
    const auto *hashes = find(texts, "###");
    ASSERT_NE(hashes, nullptr);
    // At 17 pixels a character, 15 characters do not fit the 200-wide price column, so three
    // hashes end at its right edge, 900.
    EXPECT_EQ(hashes->x, 900 - 3 * 17);  // right-aligned in the price column
    // The header takes 300 to 335, and the following line starts only 35 lower, so the hashes take
    // one line.
    EXPECT_EQ(hashes->y, 335);
    ASSERT_NE(find(texts, "4.00"), nullptr);
    EXPECT_EQ(find(texts, "4.00")->y, 335 + 35);
}

TEST_F(PageLayoutTest, AThreeLineCellMakesTheRowThreeLinesHigh)
{
    load(basicForm());
    // The text column holds 29 characters: two words of ten per line.
    layout.Layout(canvas,
                  {position("1", "aaaaaaaaaa bbbbbbbbbb cccccccccc dddddddddd eeeeeeeeee"), position("2", "Rahmen")},
                  {}, 0, 19);
    const auto texts = page(1);
    ASSERT_NE(find(texts, "aaaaaaaaaa bbbbbbbbbb"), nullptr);
    ASSERT_NE(find(texts, "cccccccccc dddddddddd"), nullptr);
    ASSERT_NE(find(texts, "eeeeeeeeee"), nullptr);
    // The row is 3 × 35 high, so "Rahmen" starts at 335 + 105.
    EXPECT_EQ(find(texts, "eeeeeeeeee")->y, 335 + 2 * 35);
    EXPECT_EQ(find(texts, "Rahmen")->y, 335 + 3 * 35);
}

TEST_F(PageLayoutTest, ARuleBelowTheTextMakesTheRowTaller)
{
    FormLayout f = basicForm();
    // Kind (4, 1) gets its own row with 10 before and 20 after, and a 4-thick rule 100 below the
    // row top across columns 0 to 2 (x 100 to 900).
    f.Rows.push_back(row(4, 1, {cell(1, 2, "#POS_DESCRIPTION#")}, {rule(0, 2, 100, 4)}, 10, 20));
    load(f);
    PrintLine text = CPageLayout::KindLine(4, 1);
    text.PosDescription = "Hinweis";
    layout.Layout(canvas, {text, position("2", "Rahmen")}, {}, 0, 19);
    const auto texts = page(1);
    EXPECT_EQ(find(texts, "Hinweis")->y, 335 + 10);
    ASSERT_EQ(canvas.Lines.size(), 1);
    EXPECT_EQ(canvas.Lines[0].left, 100);
    EXPECT_EQ(canvas.Lines[0].right, 900);
    EXPECT_EQ(canvas.Lines[0].y, 335 + 10 + 100);
    EXPECT_EQ(canvas.Lines[0].penWidth, 4);
    // The rule reaches 104 below the row top, beyond the 35 of one text line, so the row is 104
    // high: 335 + 10 + 104 + 20 = 469.
    EXPECT_EQ(find(texts, "Rahmen")->y, 335 + 10 + 104 + 20);
}

TEST_F(PageLayoutTest, TheColumnHeaderOpensEveryPage)
{
    FormLayout f = basicForm();
    f.Site2Objects = {textObject(FormRect{100, 20, 900, 60}, "Seite #PAGE_NR# von #PAGE_COUNT#", 1)};
    load(f);
    // 27 lines fit below the header of the first page (335 to 1300), 33 on the others.
    layout.Layout(canvas, numberedPositions(70), {}, 0, 19);
    ASSERT_EQ(layout.PageCount(), 3);
    EXPECT_EQ(layout.Lines()[26].Page, 1);
    EXPECT_EQ(layout.Lines()[27].Page, 2);
    EXPECT_EQ(layout.Lines()[59].Page, 2);
    EXPECT_EQ(layout.Lines()[60].Page, 3);
    int drawn = 0;
    for (int p = 1; p <= 3; ++p) {
        const auto texts = page(p);
        ASSERT_NE(find(texts, "Pos"), nullptr) << p;
        EXPECT_EQ(find(texts, "Pos")->y, p == 1 ? 300 : 100);
        // The page text is an object of the following pages, so page 1 lacks it and page 3 draws
        // "Seite 3 von 3".
        EXPECT_EQ(find(texts, "Seite 2 von 3") != nullptr, p == 2);
        for (const auto &t : texts)
            drawn += t.text.startsWith(u"Schalter ");
    }
    EXPECT_EQ(drawn, 70);
}

// Adds the closing rows 1000 to 1003 (net, VAT, gross and a payment text) to basicForm with a page
// bottom of `pageBottom`.
FormLayout closingForm(int pageBottom)
{
    FormLayout f = basicForm(pageBottom);
    f.Rows.push_back(row(0, 1000, {cell(1, 1, "Netto"), cell(2, 2, "#TOTALPRICE_NETTO#", 1)}));
    f.Rows.push_back(row(0, 1001, {cell(1, 1, "MwSt. #TAX# %"), cell(2, 2, "#TOTALPRICE_TAX#", 1)}));
    f.Rows.push_back(row(0, 1002, {cell(1, 1, "Brutto"), cell(2, 2, "#TOTALPRICE_BRUTTO#", 1)}));
    f.Rows.push_back(row(0, 1003, {cell(0, 2, "Zahlbar innerhalb von 14 Tagen.")}));
    return f;
}

TEST_F(PageLayoutTest, NetVatAndGrossMoveToTheNextPageTogether)
{
    // Ten lines end at 685; the net line fits above 735, the VAT line does not.
    load(closingForm(735));
    FormEntry &entry = layout.Data().Form;
    entry.EndNetto = entry.EndTax = entry.EndBrutto = entry.EndText = 1;
    // The total of 10 is net under selling mode, so at 19 % the gross is 11.90.
    layout.Layout(canvas, numberedPositions(10), {}, 10, 19);
    ASSERT_EQ(layout.PageCount(), 2);
    for (const PrintLine &line : layout.Lines())
        EXPECT_EQ(line.Page, 1);
    ASSERT_EQ(layout.ClosingLines().size(), 4);
    const auto texts = page(2);
    EXPECT_EQ(find(texts, "Pos")->y, 100);
    // The net line would fit at 685 to 720, but the VAT line ending at 755 would not, so all three
    // go to page 2 below its header, which ends at 135.
    EXPECT_EQ(find(texts, "Netto")->y, 135);
    EXPECT_EQ(find(texts, "MwSt. 19.00 %")->y, 170);
    EXPECT_EQ(find(texts, "Brutto")->y, 205);
    EXPECT_NE(find(texts, "11.90"), nullptr);
    EXPECT_EQ(find(texts, "Zahlbar innerhalb von 14 Tagen.")->y, 240);
    EXPECT_EQ(find(page(1), "Netto"), nullptr);
}

// One price mode with the totals expected from a run total of 119 at 19 % VAT.
struct TotalsCase
{
    std::uint32_t priceMode;
    const char *net;
    const char *tax;
    const char *gross;
};

class PageLayoutTotals : public PageLayoutTest, public ::testing::WithParamInterface<TotalsCase>
{
};

TEST_P(PageLayoutTotals, TheClosingLinesShowTheRunTotals)
{
    load(closingForm(2000));
    FormEntry &entry = layout.Data().Form;
    entry.PriceMode = GetParam().priceMode;
    entry.EndNetto = entry.EndTax = entry.EndBrutto = 1;
    layout.Layout(canvas, {}, {}, 119.0, 19);
    EXPECT_EQ(platform::formatFixed(layout.Data().TotalNet, 2), GetParam().net);
    EXPECT_EQ(platform::formatFixed(layout.Data().TotalTax, 2), GetParam().tax);
    EXPECT_EQ(platform::formatFixed(layout.Data().TotalGross, 2), GetParam().gross);
    const auto texts = page(1);
    for (const char *value : {GetParam().net, GetParam().tax, GetParam().gross})
        EXPECT_NE(find(texts, value), nullptr) << value;
}

// With VAT the 119 is gross and is split into 100 + 19; without it the 119 is net and 22.61 is
// added (141.61).
INSTANTIATE_TEST_SUITE_P(PriceModes, PageLayoutTotals,
                         ::testing::Values(TotalsCase{PRICEMODE_SELLING | PRICEMODE_WITH_VAT, "100.00", "19.00", "119.00"},
                                           TotalsCase{PRICEMODE_SELLING, "119.00", "22.61", "141.61"}));

TEST_F(PageLayoutTest, PriceGroupSumsFormATableBelowAnEmptyLine)
{
    load(basicForm());
    layout.Data().Form.EndPGSum = 1;
    QList<PgSumLine> sums(2);
    sums[0] = PgSumLine{"A1", "Varnex", 10, 11.9, 10, 0};
    sums[1] = PgSumLine{"B2", "Hersteller Lang", 5, 5.95, 5, 0};
    layout.Layout(canvas, {position("1", "Dose")}, sums, 15, 19);
    const auto texts = page(1);
    // Columns: "Hersteller LangH" 16, "A1H" 3 and "10.00H" 6 characters wide.
    const int top = 335 + 35;
    ASSERT_NE(find(texts, "Varnex"), nullptr);
    EXPECT_EQ(find(texts, "Varnex")->x, 100);
    EXPECT_EQ(find(texts, "Varnex")->y, top + 35);
    EXPECT_EQ(find(texts, "A1")->x, 100 + 16 * 17);
    // Amounts are right-aligned in the third column: it starts at 100 + 19 × 17 = 423 and is 102
    // wide, so the five characters of "10.00" start at 423 + 102 − 85 = 440.
    EXPECT_EQ(find(texts, "10.00")->x, 100 + 19 * 17 + 6 * 17 - 5 * 17);
    EXPECT_EQ(find(texts, "Hersteller Lang")->y, top + 2 * 35);
    EXPECT_EQ(find(texts, "5.00")->x, 100 + 19 * 17 + 6 * 17 - 4 * 17);
}

TEST_F(PageLayoutTest, APriceGroupLineOnANewPageStandsBelowItsHeader)
{
    load(basicForm(735));
    layout.Data().Form.EndPGSum = 1;
    QList<PgSumLine> sums(1);
    sums[0] = PgSumLine{"A1", "Varnex", 10, 11.9, 10, 0};
    // Eleven lines end at 720 and the table's empty line would end at 755, beyond 735, so the sum
    // line moves to page 2.
    layout.Layout(canvas, numberedPositions(11), sums, 11, 19);
    ASSERT_EQ(layout.PageCount(), 2);
    EXPECT_EQ(layout.PgSumLines()[0].Page, 2);
    // Page 2's rows start at 135 below the column header, and the sum line stands one line lower,
    // at 170.
    EXPECT_EQ(find(page(2), "Varnex")->y, 135 + 35);
}

TEST_F(PageLayoutTest, AFontNumberOutsideTheTablePrintsWithFontZero)
{
    FormLayout f = basicForm();
    f.Rows[0].Cells[0].Font.lfWeight = 700;  // the header's "Pos" makes a second font
    load(f);
    platform::IniFile ini;
    const QString path = files.folder() + "form.tp1";
    ASSERT_TRUE(ini.load(path));
    // The INI is edited after writing because FontNr 5 and −1 lie outside the font table, values
    // basicForm does not write.
    ini.setInt(u"ROW1COLUMN0", u"FontNr", 5);
    ini.setInt(u"ROW1COLUMN1", u"FontNr", -1);
    ini.setInt(u"ROW1COLUMN2", u"FontNr", 1);
    ASSERT_TRUE(ini.save(path));
    // The form is read again so that the edited numbers take effect.
    ASSERT_TRUE(form.Read(path));
    ASSERT_EQ(form.Fonts().size(), 2u);
    layout.Layout(canvas, {position("7", "Dose", "3.00")}, {}, 0, 19);
    const auto texts = page(1);
    EXPECT_EQ(find(texts, "Pos")->font, 0);  // font 0 is the header's bold font
    EXPECT_EQ(find(texts, "7")->font, 0);
    EXPECT_EQ(find(texts, "Dose")->font, 0);
    EXPECT_EQ(find(texts, "3.00")->font, 1);
}

TEST_F(PageLayoutTest, AnEmptyProjectPrintsOnePageWithTheNetLine)
{
    load(closingForm(1300));
    FormEntry &entry = layout.Data().Form;
    entry.EndNetto = 1;
    CPrintDataBuilder builder(project, settings.prices, settings.general);
    // Begin takes the lines and totals from the builder; an empty project still gives one page
    // with the header and the closing net line.
    ASSERT_TRUE(layout.Begin(canvas, builder, settings.prices.Tax));
    EXPECT_EQ(layout.PageCount(), 1);
    const auto texts = page(1);
    EXPECT_NE(find(texts, "Pos"), nullptr);
    // The net amount 0.00 stands right below the header.
    EXPECT_EQ(find(texts, "0.00")->y, 335);
}

TEST_F(PageLayoutTest, AnUndecodablePositionPrintsAsAnErrorLineAmongTheRest)
{
    platform::ScriptedPrompt prompt;
    load(basicForm());
    print_fixture::addPositions(project, {print_fixture::freePosition("Dose", 2, "Stk.", 3),
                                          print_fixture::freePosition("Schalter", 1, "Stk.", 5)});
    print_fixture::renumber(project);
    CByteBuffer broken;
    // Five bytes that the builder cannot decode, inserted between the two positions.
    broken.Set("\x03\x00\x00\x00\x02", 5);
    project.InsertPosition(1, broken);
    CPrintDataBuilder builder(project, settings.prices, settings.general);
    ASSERT_TRUE(layout.Begin(canvas, builder, settings.prices.Tax));
    ASSERT_EQ(layout.PageCount(), 1);
    const auto texts = page(1);
    // 2 × 3.00 = 6.00 comes first; the error line takes the second place and the program error is
    // shown once through the prompt.
    EXPECT_EQ(find(texts, "6.00")->y, 335);
    EXPECT_EQ(find(texts, "Fehler")->y, 370);
    EXPECT_EQ(find(texts, "5.00")->y, 405);
    EXPECT_EQ(prompt.texts, QStringList({"Programmfehler: Datei:VarnexExeDoc, Zeile:2083"}));
}

TEST_F(PageLayoutTest, ObjectsOfTheFirstAndTheFollowingPages)
{
    FormLayout f = basicForm();
    f.Site1Objects = {textObject(FormRect{100, 50, 900, 100}, "#DOC_TITLE# vom #DATE#"),
                      textObject(FormRect{100, 100, 200, 150}, "Ueberlanges_Wort_ohne_Umbruch")};
    SiteObject logo;
    logo.IsPicture = true;
    // A picture path of another system; only its file name is kept and looked for in the form
    // folder.
    logo.Value = "C:\\Vorlagen\\logo.png";
    logo.Rect = FormRect{1500, 50, 2000, 250};
    f.Site1Objects.push_back(logo);
    f.Site2Objects = {textObject(FormRect{100, 20, 900, 60}, "Folgeseite")};
    load(f);
    layout.Data().Form.DocTitle = "Angebot";
    layout.Data().Date = "14.12.2026";
    layout.Layout(canvas, numberedPositions(30), {}, 0, 19);
    auto texts = page(1);
    EXPECT_EQ(find(texts, "Angebot vom 14.12.2026")->y, 50);
    // The overlong word does not fit the 100-wide box and prints as hashes.
    EXPECT_NE(find(texts, "###"), nullptr);
    EXPECT_EQ(find(texts, "Folgeseite"), nullptr);
    ASSERT_EQ(canvas.Pictures.size(), 1);
    EXPECT_EQ(canvas.Pictures[0].path, files.folder() + "logo.png");
    EXPECT_EQ(canvas.Pictures[0].rect, (DeviceRect{1500, 50, 2000, 250}));
    // page() clears the canvas, so page 2 draws neither the logo nor the objects of page 1.
    texts = page(2);
    EXPECT_NE(find(texts, "Folgeseite"), nullptr);
    EXPECT_TRUE(canvas.Pictures.isEmpty());
}

struct PictureCase
{
    const char *value;
    const char *expected;  // "" none; a leading "+" stands for the form folder
};

class PicturePaths : public ::testing::TestWithParam<PictureCase>
{
};

TEST_P(PicturePaths, OldAndRelativePathsLeadIntoTheFormFolder)
{
    QString expected = GetParam().expected;
    // A leading "+" is replaced by the folder passed below.
    if (expected.startsWith(u'+'))
        expected = "/forms/de/" + expected.mid(1);
    EXPECT_EQ(CRowRenderer::ResolvePicturePath(GetParam().value, "/forms/de/"), expected);
}

// A relative path stays below the form folder; a path with a drive, a backslash or ".." keeps only
// its file name; a path without file name or only blanks gives an empty result; an absolute POSIX
// path is kept as it is.
INSTANTIATE_TEST_SUITE_P(Values, PicturePaths,
                         ::testing::Values(PictureCase{"logo.png", "+logo.png"},
                                           PictureCase{"bilder/logo.png", "+bilder/logo.png"},
                                           PictureCase{"C:\\Programme\\Vorlagen\\logo.bmp", "+logo.bmp"},
                                           PictureCase{"..\\logo.bmp", "+logo.bmp"},
                                           PictureCase{"C:logo.bmp", "+logo.bmp"},
                                           PictureCase{"C:\\Vorlagen\\", ""},
                                           PictureCase{"/usr/share/pixmaps/firma.png", "/usr/share/pixmaps/firma.png"},
                                           PictureCase{"  ", ""}));

}  // namespace

// varnex_forms <folder>: writes the print forms of the default installation
// (DIN A4, Liberation Sans through "Arial") into <folder> with the form-file
// writer: "Angebot.tp1" (an offer with prices and totals),
// "Leistungsverzeichnis.tp1" (a bill of quantities without prices, with
// lines for the bidder's prices), "Materialliste.tp1" (the single parts
// with article numbers, list prices and price-group sums) and "Export.tp1"
// (one column per field for spreadsheets and GAEB). The first three have a
// first page with letterhead, address window, information block and
// greeting, and following pages with a short header; the company, customer
// and project come from the placeholders.
#include "core/formfile.h"
#include "plugin-interface/plugininterface.h"
#include "print/formrowkind.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// Page and margins (tenths of a millimetre) after DIN 5008, form B: text and
// work area from 25 mm to 190 mm; the address field 45 mm from the top, its
// return-address zone down to 63 mm; the information block from 125 mm.
constexpr int kLeft = 250;
constexpr int kRight = 1900;
constexpr int kWidth = kRight - kLeft;
constexpr int kFooterTop = 2760;
constexpr int kWorkBottom = 2700;

LogFont font(int points, bool bold = false, bool italic = false)
{
    LogFont f;
    f.lfHeight = points;
    f.lfWeight = bold ? 700 : 400;
    f.lfItalic = italic ? 1 : 0;
    return f;
}

const LogFont kText = font(9);
const LogFont kBold = font(9, true);
const LogFont kSmall = font(8);
const LogFont kTiny = font(7);
const LogFont kTinyBold = font(7, true);
const LogFont kItalic = font(9, false, true);
const LogFont kTitle = font(10, true);

constexpr int kLeftAligned = 0;
constexpr int kRightAligned = 1;

SiteObject text(int x, int y, int width, int height, const QString &value, const LogFont &f, int adjust = kLeftAligned)
{
    SiteObject o;
    o.Rect = FormRect{x, y, x + width, y + height};
    o.Value = value;
    o.Font = f;
    o.TextAdjust = adjust;
    return o;
}

RowCell cell(int from, int to, const QString &value, const LogFont &f = kText, int adjust = kLeftAligned)
{
    RowCell c;
    c.FromColumn = from;
    c.ToColumn = to;
    c.Value = value;
    c.Font = f;
    c.Adjust = adjust;
    return c;
}

// Which lines a row prints: (PlugInTyp, PlugInPositionID).
struct RowKind
{
    int typ;
    int id;
};
constexpr RowKind kPositionRow{FormRowKind::MainProgram, FormRowKind::General};
constexpr RowKind kHeaderRow{FormRowKind::MainProgram, FormRowKind::ColumnHeader};
constexpr RowKind kNetRow{FormRowKind::MainProgram, FormRowKind::ClosingNet};
constexpr RowKind kTaxRow{FormRowKind::MainProgram, FormRowKind::ClosingTax};
constexpr RowKind kGrossRow{FormRowKind::MainProgram, FormRowKind::ClosingGross};
constexpr RowKind kClosingTextRow{FormRowKind::MainProgram, FormRowKind::ClosingText};
constexpr RowKind kPgSumRow{FormRowKind::MainProgram, FormRowKind::PgSum};
// Titelsumme's titles (1) and title sums (2), Textzeile's text lines.
constexpr RowKind kTitleRow{int(PlugInTyp::Title), 1};
constexpr RowKind kTitleSumRow{int(PlugInTyp::Title), 2};
constexpr RowKind kTextLineRow{int(PlugInTyp::TextLine), 1};

RowLayout row(RowKind kind, std::vector<RowCell> cells, std::vector<RowLine> lines = {}, int before = 0,
              int after = 0)
{
    RowLayout r;
    r.PlugInTyp = kind.typ;
    r.PlugInPositionID = kind.id;
    r.Cells = std::move(cells);
    r.Lines = std::move(lines);
    r.DistanceBefore = before;
    r.DistanceAfter = after;
    return r;
}

// One column of a position table: its width (0: what the others leave of
// the work area), its heading, what a position prints in it (an empty
// column keeps its neighbours apart), the value's font and the alignment of
// heading and value.
struct Column
{
    int width;
    QString heading;
    QString value;
    LogFont font = kText;
    int adjust = kLeftAligned;
};
using Table = std::vector<Column>;

// A table from its columns, each given with its key: an enum of the form
// counted from 0 whose last value `Count` is the number of columns. Each
// column stands at its key, so a cell or rule that names a column by its key
// finds that column whatever order the list has; a key given twice or not at
// all stops the tool.
template <typename Key>
Table keyedTable(std::initializer_list<std::pair<Key, Column>> keyed)
{
    Table table(std::size_t(Key::Count));
    std::vector<bool> given(table.size(), false);
    for (const auto &[key, column] : keyed) {
        const auto index = std::size_t(key);
        if (index >= table.size() || given[index]) {
            std::fprintf(stderr, "varnex_forms: column %zu given twice or outside its table\n", index);
            std::exit(1);
        }
        given[index] = true;
        table[index] = column;
    }
    if (std::find(given.begin(), given.end(), false) != given.end()) {
        std::fprintf(stderr, "varnex_forms: a table lacks one of its columns\n");
        std::exit(1);
    }
    return table;
}

std::vector<WorkAreaColumn> columns(const Table &table)
{
    int rest = kWidth;
    for (const Column &c : table)
        rest -= c.width;
    std::vector<WorkAreaColumn> result;
    int x = 0;
    for (const Column &c : table) {
        const int width = c.width == 0 ? rest : c.width;
        result.push_back(WorkAreaColumn{0, x, x + width});
        x += width;
    }
    return result;
}

// The headings in `font`, ruled below across the table `ruleY` below their
// top; the first line of positions keeps its distance from the rule.
RowLayout headingRow(const Table &table, const LogFont &font, int ruleY)
{
    constexpr int kRulePen = 2;
    constexpr int kAfterRule = 25;
    std::vector<RowCell> cells;
    for (int i = 0; i < int(table.size()); ++i)
        if (!table[std::size_t(i)].heading.isEmpty())
            cells.push_back(cell(i, i, table[std::size_t(i)].heading, font, table[std::size_t(i)].adjust));
    const int first = 0;
    const int last = int(table.size()) - 1;
    return row(kHeaderRow, std::move(cells), {RowLine{first, last, ruleY, kRulePen}}, 0, kAfterRule);
}

RowLayout positionRow(const Table &table, int before, int after, std::vector<RowLine> lines = {})
{
    std::vector<RowCell> cells;
    for (int i = 0; i < int(table.size()); ++i) {
        const Column &c = table[std::size_t(i)];
        if (!c.value.isEmpty())
            cells.push_back(cell(i, i, c.value, c.font, c.adjust));
    }
    return row(kPositionRow, std::move(cells), std::move(lines), before, after);
}

// A rule can only lie below the top of its row's texts: the closing lines
// that have one above their texts begin with an empty line. (Exports never
// print closing lines.)
QString belowRule(const char *value)
{
    return QStringLiteral("#BR#") + QString::fromUtf8(value);
}

// Letterhead, return address, address window, information block, heading,
// subject and greeting of the first page; a short header on the following
// pages; the company's lines at the foot of every page. Parts of an address
// that may be empty stand on lines of their own or in the address blocks,
// which leave empty parts out, and a value that may be empty has no label:
// the project number and description form the subject, under the heading.
FormLayout letter(const QString &introduction)
{
    FormLayout form;
    form.Width = 2100;
    form.Height = 2970;
    form.Site1Objects = {
        // Room for a company name of two lines.
        text(kLeft, 150, kWidth, 115, "#COMPANY_NAME1#", font(14, true), kRightAligned),
        text(kLeft, 270, kWidth, 45, "#COMPANY_NAME2#", kText, kRightAligned),
        text(kLeft, 500, 800, 125, "#COMPANY_ADDRESS#", kTiny),
        text(kLeft, 635, 850, 265, "#CUSTOMER_ADDRESS#", kText),
        text(1250, 635, 200, 40, "Datum:", kText),
        text(1460, 635, kRight - 1460, 40, "#DATE#", kText),
        text(1250, 680, 200, 40, "Seite:", kText),
        text(1460, 680, kRight - 1460, 40, "#PAGE_NR# von #PAGE_COUNT#", kText),
        text(kLeft, 985, kWidth, 60, "#DOC_TITLE#", font(14, true)),
        text(kLeft, 1050, kWidth, 115, "#PROJECT_NR##BR##PROJECT_INFO#", kBold),
        text(kLeft, 1180, kWidth, 135, introduction, kText),
    };
    form.Site2Objects = {
        text(kLeft, 120, 1000, 90, "#COMPANY_NAME1#", kTitle),
        text(1300, 120, kRight - 1300, 100, "#DOC_TITLE# vom #DATE##BR#Seite #PAGE_NR# von #PAGE_COUNT#", kSmall,
             kRightAligned),
    };
    // The footer's three boxes share the width so that each holds its
    // longest line whole: the company's name (50 characters), the street
    // and town, and the tax numbers of both offices (43 characters), which
    // no label could announce only when they are there, at the right end.
    constexpr int kFooterGap = 40;
    constexpr int kCompanyWidth = 650;
    constexpr int kStreetLeft = kLeft + kCompanyWidth + kFooterGap;
    constexpr int kStreetWidth = 380;
    constexpr int kTaxLeft = kStreetLeft + kStreetWidth + kFooterGap;
    const std::vector<SiteObject> footer = {
        text(kLeft, kFooterTop, kCompanyWidth, 90, "#COMPANY_NAME1##BR##COMPANY_NAME2#", kTiny),
        text(kStreetLeft, kFooterTop, kStreetWidth, 90, "#COMPANY_STREET##BR##COMPANY_ZIPCODE# #COMPANY_CITY#",
             kTiny),
        text(kTaxLeft, kFooterTop, kRight - kTaxLeft, 90, "#COMPANY_TAXNR#", kTiny, kRightAligned),
    };
    form.Site1Objects.insert(form.Site1Objects.end(), footer.begin(), footer.end());
    form.Site2Objects.insert(form.Site2Objects.end(), footer.begin(), footer.end());
    form.WorkAreaSite1 = FormRect{kLeft, 1330, kRight, kWorkBottom};
    form.WorkAreaSite2 = FormRect{kLeft, 250, kRight, kWorkBottom};
    return form;
}

// The position number's column holds five levels of three digits
// ("010.020.030.040.050") in the text's font, a title's number (four levels
// at most) in the title's.
constexpr int kNumberWidth = 310;

// Titles and text lines of the letter forms: a title's number in the
// number's column and its text from `titleText` to `last`; a text line from
// the description's column `text` to `last`.
void addTitleAndTextRows(FormLayout &form, int number, int titleText, int text, int last)
{
    form.Rows.push_back(row(kTitleRow,
                            {cell(number, number, "#POS_NR#", kTitle),
                             cell(titleText, last, "#POS_DESCRIPTION#", kTitle)},
                            {}, 50, 15));
    form.Rows.push_back(row(kTextLineRow, {cell(text, last, "#POS_DESCRIPTION#", kItalic)}, {}, 10, 10));
}

FormLayout offer()
{
    FormLayout form = letter("Sehr geehrte Damen und Herren,#BR##BR#vielen Dank für Ihre Anfrage. Gerne bieten wir "
                             "Ihnen die folgenden Leistungen zu den genannten Preisen an.");
    enum Key { Nr, Amount, Unit, Text, EPrice, GPrice, Count };
    const Table table = keyedTable<Key>({
        {Nr, {kNumberWidth, "Pos.", "#POS_NR#"}},
        {Amount, {125, "Menge", "#POS_AMOUNT#", kText, kRightAligned}},
        {Unit, {110, " Einh.", " #POS_UNIT#"}},
        {Text, {0, "Beschreibung", "#POS_DESCRIPTION#"}},
        {EPrice, {185, "Einzelpreis", "#POS_EPRICE#", kText, kRightAligned}},
        {GPrice, {230, "Gesamtpreis", "#POS_GPRICE#", kText, kRightAligned}},
    });
    form.Columns = columns(table);
    form.Rows.push_back(headingRow(table, kBold, 50));
    form.Rows.push_back(positionRow(table, 10, 15));
    addTitleAndTextRows(form, Nr, Amount, Text, GPrice);
    // The sum's text ends at the description column, clear of the sum.
    form.Rows.push_back(row(kTitleSumRow,
                            {cell(Amount, Text, "#POS_DESCRIPTION#", kBold, kRightAligned),
                             cell(GPrice, GPrice, "#POS_GPRICE#", kBold, kRightAligned)},
                            {}, 20, 30));
    form.Rows.push_back(row(kNetRow,
                            {cell(Text, EPrice, belowRule("Summe netto"), kText, kRightAligned),
                             cell(GPrice, GPrice, belowRule("#TOTALPRICE_NETTO#"), kText, kRightAligned)},
                            {RowLine{Nr, GPrice, 18, 2}}, 30, 5));
    form.Rows.push_back(row(kTaxRow,
                            {cell(Text, EPrice, "zzgl. #TAX# % MwSt.", kText, kRightAligned),
                             cell(GPrice, GPrice, "#TOTALPRICE_TAX#", kText, kRightAligned)},
                            {}, 0, 5));
    form.Rows.push_back(row(kGrossRow,
                            {cell(Text, EPrice, belowRule("Gesamtbetrag (#CURRENCY#)"), kTitle, kRightAligned),
                             cell(GPrice, GPrice, belowRule("#TOTALPRICE_BRUTTO#"), kTitle, kRightAligned)},
                            {RowLine{EPrice, GPrice, 20, 1}, RowLine{GPrice, GPrice, 88, 1},
                             RowLine{GPrice, GPrice, 100, 1}},
                            0, 10));
    form.Rows.push_back(row(kClosingTextRow,
                            {cell(Nr, GPrice, "Alle Preise in #CURRENCY#. Dieses Angebot gilt 30 Tage ab dem oben "
                                              "genannten Datum. Wir freuen uns auf Ihren Auftrag.#BR##BR#Mit "
                                              "freundlichen Grüßen#BR##BR##BR##COMPANY_NAME1#")},
                            {}, 100, 0));
    return form;
}

FormLayout billOfQuantities()
{
    FormLayout form = letter("Sehr geehrte Damen und Herren,#BR##BR#wir bitten um Ihr Angebot für die folgenden "
                             "Leistungen. Bitte tragen Sie Einzel- und Gesamtpreise ein.");
    // Narrow empty columns keep the bidder's price lines apart from the
    // text and from each other.
    enum Key { Nr, Amount, Unit, Text, Gap1, EPrice, Gap2, GPrice, Count };
    const Table table = keyedTable<Key>({
        {Nr, {kNumberWidth, "Pos.", "#POS_NR#"}},
        {Amount, {125, "Menge", "#POS_AMOUNT#", kText, kRightAligned}},
        {Unit, {110, " Einh.", " #POS_UNIT#"}},
        {Text, {0, "Leistungsbeschreibung", "#POS_DESCRIPTION#"}},
        {Gap1, {40, "", ""}},
        {EPrice, {180, "Einzelpreis", "", kText, kRightAligned}},
        {Gap2, {40, "", ""}},
        {GPrice, {200, "Gesamtpreis", "", kText, kRightAligned}},
    });
    form.Columns = columns(table);
    form.Rows.push_back(headingRow(table, kBold, 50));
    // Lines under the price columns for the bidder's prices, with room to write above them.
    form.Rows.push_back(positionRow(table, 15, 20, {RowLine{EPrice, EPrice, 60, 1}, RowLine{GPrice, GPrice, 60, 1}}));
    addTitleAndTextRows(form, Nr, Amount, Text, GPrice);
    form.Rows.push_back(row(kTitleSumRow, {}, {}, 0, 30));
    form.Rows.push_back(row(kClosingTextRow,
                            {cell(Nr, GPrice, "Summe netto: ______________________ #CURRENCY#", kBold, kRightAligned),
                             cell(Nr, GPrice, "#BR##BR#Ort, Datum: ______________________      Unterschrift, "
                                              "Stempel: ______________________")},
                            {}, 120, 0));
    return form;
}

FormLayout materialList()
{
    FormLayout form = letter("Sehr geehrte Damen und Herren,#BR##BR#für das oben genannte Bauvorhaben benötigen wir "
                             "das folgende Material.");
    // The list in 7 points, so that the description holds the longest
    // words of a catalog beside the number of five levels, the article
    // number and the prices. Producer and discount group stand on one line,
    // right-aligned, so that the description keeps its distance; an empty
    // column keeps the unit clear of the quantity.
    enum Key { Nr, Amount, Gap, Unit, RefNr, Text, PriceGroup, EPrice, GPrice, Count };
    const Table table = keyedTable<Key>({
        {Nr, {245, "Pos.", "#POS_NR#", kTiny}},
        {Amount, {105, "Menge", "#POS_AMOUNT#", kTiny, kRightAligned}},
        {Gap, {10, "", ""}},
        {Unit, {80, "Einh.", "#POS_UNIT#", kTiny}},
        {RefNr, {230, "Art.-Nr.", "#POS_UNITS_REFNR#", kTiny}},
        {Text, {0, "Bezeichnung", "#POS_DESCRIPTION#", kTiny}},
        {PriceGroup, {185, "Rabattgr.", "#POS_UNITS_PRODUCER# #POS_UNITS_PRICEGROUP#", kTiny, kRightAligned}},
        {EPrice, {145, "Listenpreis", "#POS_EPRICE#", kTiny, kRightAligned}},
        {GPrice, {170, "Gesamt", "#POS_GPRICE#", kTiny, kRightAligned}},
    });
    form.Columns = columns(table);
    form.Rows.push_back(headingRow(table, kTinyBold, 40));
    form.Rows.push_back(positionRow(table, 10, 12));
    form.Rows.push_back(row(kTitleRow, {cell(Nr, GPrice, "#POS_NR# #POS_DESCRIPTION#", kBold)}, {}, 50, 15));
    form.Rows.push_back(row(kTitleSumRow, {}, {}, 0, 30));
    form.Rows.push_back(row(kNetRow,
                            {cell(Text, EPrice, belowRule("Summe netto (Listenpreise, #CURRENCY#)"), kTinyBold,
                                  kRightAligned),
                             cell(GPrice, GPrice, belowRule("#TOTALPRICE_NETTO#"), kTinyBold, kRightAligned)},
                            {RowLine{Nr, GPrice, 16, 2}}, 30, 10));
    form.Rows.push_back(row(kClosingTextRow, {cell(Nr, GPrice, "Summen je Hersteller und Rabattgruppe (#CURRENCY#)",
                                                   kBold)},
                            {}, 80, 0));
    // The price-group sums in the list's font: producer, group, sum. Their
    // cells stand side by side at the widths of their texts, in no column.
    const auto pgSumCell = [](const char *value, int adjust = kLeftAligned) {
        return cell(Nr, Nr, value, kTiny, adjust);
    };
    form.Rows.push_back(row(kPgSumRow, {pgSumCell("#PGSUM_PRODUCER#"), pgSumCell("#PGSUM_PRICEGROUP#"),
                                        pgSumCell("#PGSUM_PGSUM#", kRightAligned)}));
    return form;
}

// One column per field, as spreadsheets and GAEB readers take them: number,
// quantity, unit, text, unit price, total. Titles, title sums and text lines
// put their texts into the text column, and no value carries a blank for
// the print's sake: quantity and unit stand at the left of columns wider
// than they are, so the columns keep them apart.
FormLayout exportForm()
{
    FormLayout form;
    form.Width = 2100;
    form.Height = 2970;
    form.Site1Objects = {
        text(kLeft, 150, 1200, 60, "#DOC_TITLE#", font(14, true)),
        text(1500, 150, kRight - 1500, 80, "#DATE##BR#Seite #PAGE_NR# von #PAGE_COUNT#", kText, kRightAligned),
        text(kLeft, 245, kWidth, 115, "#PROJECT_NR##BR##PROJECT_INFO#", kBold),
    };
    form.Site2Objects = {
        text(kLeft, 150, 1200, 45, "#DOC_TITLE#", kTitle),
        text(1500, 150, kRight - 1500, 40, "Seite #PAGE_NR# von #PAGE_COUNT#", kSmall, kRightAligned),
    };
    form.WorkAreaSite1 = FormRect{kLeft, 380, kRight, kWorkBottom};
    form.WorkAreaSite2 = FormRect{kLeft, 230, kRight, kWorkBottom};
    // The number's column a little wider than the number: the quantity
    // beside it is left-aligned.
    enum Key { Nr, Amount, Unit, Text, EPrice, GPrice, Count };
    const Table table = keyedTable<Key>({
        {Nr, {kNumberWidth + 15, "Pos.", "#POS_NR#"}},
        {Amount, {150, "Menge", "#POS_AMOUNT#"}},
        {Unit, {140, "Einheit", "#POS_UNIT#"}},
        {Text, {0, "Text", "#POS_DESCRIPTION#"}},
        {EPrice, {190, "Einzelpreis", "#POS_EPRICE#", kText, kRightAligned}},
        {GPrice, {220, "Gesamtpreis", "#POS_GPRICE#", kText, kRightAligned}},
    });
    form.Columns = columns(table);
    form.Rows.push_back(headingRow(table, kBold, 50));
    form.Rows.push_back(positionRow(table, 10, 15));
    form.Rows.push_back(row(kTitleRow, {cell(Nr, Nr, "#POS_NR#", kBold), cell(Text, GPrice, "#POS_DESCRIPTION#", kBold)},
                            {}, 50, 15));
    // The sum underlined in its column; the empty unit-price column keeps the text clear of it.
    form.Rows.push_back(row(kTitleSumRow,
                            {cell(Text, Text, "#POS_DESCRIPTION#", kBold),
                             cell(GPrice, GPrice, "#POS_GPRICE#", kBold, kRightAligned)},
                            {RowLine{GPrice, GPrice, 45, 1}}, 15, 30));
    form.Rows.push_back(row(kTextLineRow, {cell(Text, GPrice, "#POS_DESCRIPTION#", kItalic)}, {}, 10, 10));
    return form;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: varnex_forms <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    const std::pair<const char *, FormLayout> forms[] = {
        {"Angebot.tp1", offer()},
        {"Leistungsverzeichnis.tp1", billOfQuantities()},
        {"Materialliste.tp1", materialList()},
        {"Export.tp1", exportForm()},
    };
    for (auto [name, layout] : forms) {
        const QString path = folder + u'/' + QString::fromLatin1(name);
        // A fresh file: the writer keeps sections it does not write.
        QFile::remove(path);
        if (!FormFile::Save(path, layout)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

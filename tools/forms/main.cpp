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

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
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
const LogFont kSmallBold = font(8, true);
const LogFont kTiny = font(7);
const LogFont kItalic = font(9, false, true);
const LogFont kTitle = font(10, true);

SiteObject text(int x, int y, int width, int height, const QString &value, const LogFont &f, int adjust = 0)
{
    SiteObject o;
    o.Rect = FormRect{x, y, x + width, y + height};
    o.Value = value;
    o.Font = f;
    o.TextAdjust = adjust;
    return o;
}

RowCell cell(int from, int to, const QString &value, const LogFont &f = kText, int adjust = 0)
{
    RowCell c;
    c.FromColumn = from;
    c.ToColumn = to;
    c.Value = value;
    c.Font = f;
    c.Adjust = adjust;
    return c;
}

constexpr int kRightAligned = 1;

RowLayout row(int typ, int id, std::vector<RowCell> cells, std::vector<RowLine> lines = {}, int before = 0,
              int after = 0)
{
    RowLayout r;
    r.PlugInTyp = typ;
    r.PlugInPositionID = id;
    r.Cells = std::move(cells);
    r.Lines = std::move(lines);
    r.DistanceBefore = before;
    r.DistanceAfter = after;
    return r;
}

// Columns of the given widths; one of width 0 takes what the others leave of the work area.
std::vector<WorkAreaColumn> columns(std::initializer_list<int> widths)
{
    int rest = kWidth;
    for (int w : widths)
        rest -= w;
    std::vector<WorkAreaColumn> result;
    int x = 0;
    for (int w : widths) {
        const int width = w == 0 ? rest : w;
        result.push_back(WorkAreaColumn{0, x, x + width});
        x += width;
    }
    return result;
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
    // The tax number, which no label could announce only when it is there,
    // stands at the right end.
    const std::vector<SiteObject> footer = {
        text(kLeft, kFooterTop, 720, 90, "#COMPANY_NAME1##BR##COMPANY_NAME2#", kTiny),
        text(1000, kFooterTop, 500, 90, "#COMPANY_STREET##BR##COMPANY_ZIPCODE# #COMPANY_CITY#", kTiny),
        text(1520, kFooterTop, kRight - 1520, 90, "#COMPANY_TAXNR#", kTiny, kRightAligned),
    };
    form.Site1Objects.insert(form.Site1Objects.end(), footer.begin(), footer.end());
    form.Site2Objects.insert(form.Site2Objects.end(), footer.begin(), footer.end());
    form.WorkAreaSite1 = FormRect{kLeft, 1330, kRight, kWorkBottom};
    form.WorkAreaSite2 = FormRect{kLeft, 250, kRight, kWorkBottom};
    return form;
}

// The position number's column holds four levels of three digits
// ("010.020.030.040"); a title's number has up to three.
constexpr int kNumberWidth = 255;

// Titles and text lines of the position forms (columns number, quantity,
// unit, text, ..., `last`).
void addTitleAndTextRows(FormLayout &form, int last)
{
    form.Rows.push_back(row(2, 1, {cell(0, 0, "#POS_NR#", kTitle), cell(1, last, "#POS_DESCRIPTION#", kTitle)}, {},
                            50, 15));
    form.Rows.push_back(row(4, 1, {cell(3, last, "#POS_DESCRIPTION#", kItalic)}, {}, 10, 10));
}

FormLayout offer()
{
    FormLayout form = letter("Sehr geehrte Damen und Herren,#BR##BR#vielen Dank für Ihre Anfrage. Gerne bieten wir "
                             "Ihnen die folgenden Leistungen zu den genannten Preisen an.");
    form.Columns = columns({kNumberWidth, 135, 120, 0, 185, 230});
    form.Rows.push_back(row(0, 800,
                            {cell(0, 0, "Pos.", kBold), cell(1, 1, "Menge", kBold, kRightAligned),
                             cell(2, 2, " Einh.", kBold), cell(3, 3, "Beschreibung", kBold),
                             cell(4, 4, "Einzelpreis", kBold, kRightAligned),
                             cell(5, 5, "Gesamtpreis", kBold, kRightAligned)},
                            {RowLine{0, 5, 50, 2}}, 0, 25));
    form.Rows.push_back(row(0, 0,
                            {cell(0, 0, "#POS_NR#"), cell(1, 1, "#POS_AMOUNT#", kText, kRightAligned),
                             cell(2, 2, " #POS_UNIT#"), cell(3, 3, "#POS_DESCRIPTION#"),
                             cell(4, 4, "#POS_EPRICE#", kText, kRightAligned),
                             cell(5, 5, "#POS_GPRICE#", kText, kRightAligned)},
                            {}, 10, 15));
    addTitleAndTextRows(form, 5);
    // The sum's text ends at the description column, clear of the sum.
    form.Rows.push_back(row(2, 2,
                            {cell(1, 3, "#POS_DESCRIPTION#", kBold, kRightAligned),
                             cell(5, 5, "#POS_GPRICE#", kBold, kRightAligned)},
                            {}, 20, 30));
    form.Rows.push_back(row(0, 1000,
                            {cell(3, 4, belowRule("Summe netto"), kText, kRightAligned),
                             cell(5, 5, belowRule("#TOTALPRICE_NETTO#"), kText, kRightAligned)},
                            {RowLine{0, 5, 18, 2}}, 30, 5));
    form.Rows.push_back(row(0, 1001,
                            {cell(3, 4, "zzgl. #TAX# % MwSt.", kText, kRightAligned),
                             cell(5, 5, "#TOTALPRICE_TAX#", kText, kRightAligned)},
                            {}, 0, 5));
    form.Rows.push_back(row(0, 1002,
                            {cell(3, 4, belowRule("Gesamtbetrag (#CURRENCY#)"), kTitle, kRightAligned),
                             cell(5, 5, belowRule("#TOTALPRICE_BRUTTO#"), kTitle, kRightAligned)},
                            {RowLine{4, 5, 20, 1}, RowLine{5, 5, 88, 1}, RowLine{5, 5, 100, 1}}, 0, 10));
    form.Rows.push_back(row(0, 1003,
                            {cell(0, 5, "Alle Preise in #CURRENCY#. Dieses Angebot gilt 30 Tage ab dem oben "
                                        "genannten Datum. Wir freuen uns auf Ihren Auftrag.#BR##BR#Mit freundlichen "
                                        "Grüßen#BR##BR##BR##COMPANY_NAME1#")},
                            {}, 100, 0));
    return form;
}

FormLayout billOfQuantities()
{
    FormLayout form = letter("Sehr geehrte Damen und Herren,#BR##BR#wir bitten um Ihr Angebot für die folgenden "
                             "Leistungen. Bitte tragen Sie Einzel- und Gesamtpreise ein.");
    // Narrow empty columns keep the bidder's price lines apart from the
    // text and from each other.
    form.Columns = columns({kNumberWidth, 135, 120, 0, 40, 180, 40, 200});
    form.Rows.push_back(row(0, 800,
                            {cell(0, 0, "Pos.", kBold), cell(1, 1, "Menge", kBold, kRightAligned),
                             cell(2, 2, " Einh.", kBold), cell(3, 3, "Leistungsbeschreibung", kBold),
                             cell(5, 5, "Einzelpreis", kBold, kRightAligned),
                             cell(7, 7, "Gesamtpreis", kBold, kRightAligned)},
                            {RowLine{0, 7, 50, 2}}, 0, 25));
    // Lines under the price columns for the bidder's prices, with room to write above them.
    form.Rows.push_back(row(0, 0,
                            {cell(0, 0, "#POS_NR#"), cell(1, 1, "#POS_AMOUNT#", kText, kRightAligned),
                             cell(2, 2, " #POS_UNIT#"), cell(3, 3, "#POS_DESCRIPTION#")},
                            {RowLine{5, 5, 60, 1}, RowLine{7, 7, 60, 1}}, 15, 20));
    addTitleAndTextRows(form, 7);
    form.Rows.push_back(row(2, 2, {}, {}, 0, 30));
    form.Rows.push_back(row(0, 1003,
                            {cell(0, 7, "Summe netto: ______________________ #CURRENCY#", kBold, kRightAligned),
                             cell(0, 7, "#BR##BR#Ort, Datum: ______________________      Unterschrift, Stempel: "
                                        "______________________")},
                            {}, 120, 0));
    return form;
}

FormLayout materialList()
{
    FormLayout form = letter("Sehr geehrte Damen und Herren,#BR##BR#für das oben genannte Bauvorhaben benötigen wir "
                             "das folgende Material.");
    // In the list's smaller font, the number with four levels as the single
    // parts have them under titles. Producer and discount group stand on one
    // line, right-aligned, so that the description keeps its distance.
    form.Columns = columns({225, 115, 95, 265, 0, 210, 165, 185});
    form.Rows.push_back(row(0, 800,
                            {cell(0, 0, "Pos.", kSmallBold), cell(1, 1, "Menge", kSmallBold, kRightAligned),
                             cell(2, 2, " Einh.", kSmallBold), cell(3, 3, "Art.-Nr.", kSmallBold),
                             cell(4, 4, "Bezeichnung", kSmallBold),
                             cell(5, 5, "Rabattgr.", kSmallBold, kRightAligned),
                             cell(6, 6, "Listenpreis", kSmallBold, kRightAligned),
                             cell(7, 7, "Gesamt", kSmallBold, kRightAligned)},
                            {RowLine{0, 7, 45, 2}}, 0, 25));
    form.Rows.push_back(row(0, 0,
                            {cell(0, 0, "#POS_NR#", kSmall), cell(1, 1, "#POS_AMOUNT#", kSmall, kRightAligned),
                             cell(2, 2, " #POS_UNIT#", kSmall), cell(3, 3, "#POS_UNITS_REFNR#", kSmall),
                             cell(4, 4, "#POS_DESCRIPTION#", kSmall),
                             cell(5, 5, "#POS_UNITS_PRODUCER# #POS_UNITS_PRICEGROUP#", kSmall, kRightAligned),
                             cell(6, 6, "#POS_EPRICE#", kSmall, kRightAligned),
                             cell(7, 7, "#POS_GPRICE#", kSmall, kRightAligned)},
                            {}, 10, 12));
    form.Rows.push_back(row(2, 1, {cell(0, 7, "#POS_NR# #POS_DESCRIPTION#", kBold)}, {}, 50, 15));
    form.Rows.push_back(row(2, 2, {}, {}, 0, 30));
    form.Rows.push_back(row(0, 1000,
                            {cell(4, 6, belowRule("Summe netto (Listenpreise, #CURRENCY#)"), kSmallBold, kRightAligned),
                             cell(7, 7, belowRule("#TOTALPRICE_NETTO#"), kSmallBold, kRightAligned)},
                            {RowLine{0, 7, 18, 2}}, 30, 10));
    form.Rows.push_back(row(0, 1003, {cell(0, 7, "Summen je Hersteller und Rabattgruppe (#CURRENCY#)", kBold)}, {}, 80,
                            0));
    // The price-group sums in the list's font: producer, group, sum.
    form.Rows.push_back(row(0, 1005,
                            {cell(0, 0, "#PGSUM_PRODUCER#", kSmall), cell(0, 0, "#PGSUM_PRICEGROUP#", kSmall),
                             cell(0, 0, "#PGSUM_PGSUM#", kSmall, kRightAligned)}));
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
    form.Columns = columns({kNumberWidth + 15, 150, 140, 0, 190, 220});
    form.Rows.push_back(row(0, 800,
                            {cell(0, 0, "Pos.", kBold), cell(1, 1, "Menge", kBold), cell(2, 2, "Einheit", kBold),
                             cell(3, 3, "Text", kBold), cell(4, 4, "Einzelpreis", kBold, kRightAligned),
                             cell(5, 5, "Gesamtpreis", kBold, kRightAligned)},
                            {RowLine{0, 5, 50, 2}}, 0, 25));
    form.Rows.push_back(row(0, 0,
                            {cell(0, 0, "#POS_NR#"), cell(1, 1, "#POS_AMOUNT#"), cell(2, 2, "#POS_UNIT#"),
                             cell(3, 3, "#POS_DESCRIPTION#"), cell(4, 4, "#POS_EPRICE#", kText, kRightAligned),
                             cell(5, 5, "#POS_GPRICE#", kText, kRightAligned)},
                            {}, 10, 15));
    form.Rows.push_back(row(2, 1, {cell(0, 0, "#POS_NR#", kBold), cell(3, 5, "#POS_DESCRIPTION#", kBold)}, {}, 50, 15));
    // The sum underlined in its column; the empty unit-price column keeps the text clear of it.
    form.Rows.push_back(row(2, 2,
                            {cell(3, 3, "#POS_DESCRIPTION#", kBold),
                             cell(5, 5, "#POS_GPRICE#", kBold, kRightAligned)},
                            {RowLine{5, 5, 45, 1}}, 15, 30));
    form.Rows.push_back(row(4, 1, {cell(3, 5, "#POS_DESCRIPTION#", kItalic)}, {}, 10, 10));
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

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

// Page and margins (tenths of a millimetre): the left edge of the text and
// the work area 25 mm, the right edge 190 mm.
constexpr int kLeft = 250;
constexpr int kRight = 1900;
constexpr int kWidth = kRight - kLeft;
constexpr int kFooterTop = 2790;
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
const LogFont kSmall = font(7);
const LogFont kItalic = font(9, false, true);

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

std::vector<WorkAreaColumn> columns(std::initializer_list<int> widths)
{
    std::vector<WorkAreaColumn> result;
    int x = 0;
    for (int w : widths) {
        result.push_back(WorkAreaColumn{0, x, x + w});
        x += w;
    }
    return result;
}

// Letterhead, sender line, address window, information block, heading and
// greeting of the first page; a short header on the following pages; the
// company's line at the foot of every page.
FormLayout letter(const QString &introduction)
{
    FormLayout form;
    form.Width = 2100;
    form.Height = 2970;
    // Each part of the company's address stands on its own, so that a part
    // not filled in leaves neither separator nor label behind.
    form.Site1Objects = {
        text(1000, 120, kRight - 1000, 90, "#COMPANY_NAME1#", font(16, true), kRightAligned),
        text(1000, 215, kRight - 1000, 200, "#COMPANY_NAME2##BR##COMPANY_STREET##BR##COMPANY_ZIPCODE# #COMPANY_CITY#",
             font(8), kRightAligned),
        text(kLeft, 500, 370, 40, "#COMPANY_NAME1#", kSmall),
        text(kLeft + 370, 500, 250, 40, "#COMPANY_STREET#", kSmall),
        text(kLeft + 620, 500, 230, 40, "#COMPANY_ZIPCODE# #COMPANY_CITY#", kSmall),
        text(kLeft, 570, 850, 330, "#CUSTOMER_ADDRESS#", font(10)),
        text(1250, 570, 300, 160, "Datum:#BR#Projekt-Nr.:#BR#Seite:", kText),
        text(1550, 570, kRight - 1550, 160, "#DATE##BR##PROJECT_NR##BR##PAGE_NR# von #PAGE_COUNT#", kText,
             kRightAligned),
        text(kLeft, 1000, kWidth, 80, "#DOC_TITLE#", font(14, true)),
        text(kLeft, 1090, kWidth, 50, "Bauvorhaben: #PROJECT_INFO#", kBold),
        text(kLeft, 1160, kWidth, 110, introduction, kText),
    };
    form.Site2Objects = {
        text(kLeft, 150, 800, 50, "#COMPANY_NAME1#", font(10, true)),
        text(1000, 155, kRight - 1000, 50, "#DOC_TITLE# vom #DATE# · Seite #PAGE_NR# von #PAGE_COUNT#", font(8),
             kRightAligned),
    };
    // The company's line at the foot of every page; the tax number, which
    // no label could announce only when it is there, stands at its end.
    const std::vector<SiteObject> footer = {
        text(kLeft, kFooterTop, 600, 40, "#COMPANY_NAME1#", kSmall),
        text(kLeft + 600, kFooterTop, 400, 40, "#COMPANY_STREET#", kSmall),
        text(kLeft + 1000, kFooterTop, 400, 40, "#COMPANY_ZIPCODE# #COMPANY_CITY#", kSmall),
        text(kLeft + 1400, kFooterTop, kWidth - 1400, 40, "#COMPANY_TAXNR#", kSmall, kRightAligned),
    };
    form.Site1Objects.insert(form.Site1Objects.end(), footer.begin(), footer.end());
    form.Site2Objects.insert(form.Site2Objects.end(), footer.begin(), footer.end());
    form.WorkAreaSite1 = FormRect{kLeft, 1300, kRight, kWorkBottom};
    form.WorkAreaSite2 = FormRect{kLeft, 260, kRight, kWorkBottom};
    return form;
}

// Titles, title sums and text lines of the position forms (columns number,
// quantity, unit, text, ..., `last` the total).
void addStructureRows(FormLayout &form, bool withSums, int last)
{
    form.Rows.push_back(row(2, 1,
                            {cell(0, 0, "#POS_NR#", font(10, true)), cell(1, last, "#POS_DESCRIPTION#", font(10, true))},
                            {}, 50, 15));
    if (withSums)
        form.Rows.push_back(row(2, 2,
                                {cell(1, last - 1, "#POS_DESCRIPTION#", kBold, kRightAligned),
                                 cell(last, last, "#POS_GPRICE#", kBold, kRightAligned)},
                                {RowLine{last, last, 0, 1}}, 15, 30));
    else
        form.Rows.push_back(row(2, 2, {}, {}, 0, 30));
    form.Rows.push_back(row(4, 1, {cell(3, last, "#POS_DESCRIPTION#", kItalic)}, {}, 10, 10));
}

FormLayout offer()
{
    FormLayout form = letter("Sehr geehrte Damen und Herren,#BR#vielen Dank für Ihre Anfrage. Gerne bieten wir Ihnen "
                             "die folgenden Leistungen zu den genannten Preisen an:");
    form.Columns = columns({120, 150, 150, 810, 210, 210});
    form.Rows.push_back(row(0, 800,
                            {cell(0, 0, "Pos.", kBold), cell(1, 1, "Menge", kBold, kRightAligned),
                             cell(2, 2, " Einheit", kBold), cell(3, 3, "Beschreibung", kBold),
                             cell(4, 4, "Einzelpreis", kBold, kRightAligned),
                             cell(5, 5, "Gesamtpreis", kBold, kRightAligned)},
                            {RowLine{0, 5, 50, 2}}, 0, 25));
    form.Rows.push_back(row(0, 0,
                            {cell(0, 0, "#POS_NR#"), cell(1, 1, "#POS_AMOUNT#", kText, kRightAligned),
                             cell(2, 2, " #POS_UNIT#"), cell(3, 3, "#POS_DESCRIPTION#"),
                             cell(4, 4, "#POS_EPRICE#", kText, kRightAligned),
                             cell(5, 5, "#POS_GPRICE#", kText, kRightAligned)},
                            {}, 10, 15));
    addStructureRows(form, true, 5);
    form.Rows.push_back(row(0, 1000,
                            {cell(3, 4, "Summe netto", kText, kRightAligned),
                             cell(5, 5, "#TOTALPRICE_NETTO#", kText, kRightAligned)},
                            {RowLine{0, 5, 0, 2}}, 40, 5));
    form.Rows.push_back(row(0, 1001,
                            {cell(3, 4, "zzgl. #TAX# % MwSt.", kText, kRightAligned),
                             cell(5, 5, "#TOTALPRICE_TAX#", kText, kRightAligned)},
                            {}, 0, 5));
    form.Rows.push_back(row(0, 1002,
                            {cell(3, 4, "Gesamtbetrag (#CURRENCY#)", font(10, true), kRightAligned),
                             cell(5, 5, "#TOTALPRICE_BRUTTO#", font(10, true), kRightAligned)},
                            {RowLine{4, 5, 0, 1}, RowLine{5, 5, 60, 1}, RowLine{5, 5, 70, 1}}, 10, 10));
    form.Rows.push_back(row(0, 1003,
                            {cell(0, 5, "Alle Preise in #CURRENCY#. Dieses Angebot gilt 30 Tage ab dem oben "
                                        "genannten Datum. Wir freuen uns auf Ihren Auftrag.#BR##BR#Mit freundlichen "
                                        "Grüßen#BR##BR##BR##COMPANY_NAME1#")},
                            {}, 100, 0));
    return form;
}

FormLayout billOfQuantities()
{
    FormLayout form = letter("Sehr geehrte Damen und Herren,#BR#wir bitten um Ihr Angebot für die folgenden "
                             "Leistungen. Bitte tragen Sie Einzel- und Gesamtpreise ein.");
    // A narrow empty column keeps the two price lines apart.
    form.Columns = columns({120, 150, 150, 770, 200, 60, 200});
    form.Rows.push_back(row(0, 800,
                            {cell(0, 0, "Pos.", kBold), cell(1, 1, "Menge", kBold, kRightAligned),
                             cell(2, 2, " Einheit", kBold), cell(3, 3, "Leistungsbeschreibung", kBold),
                             cell(4, 4, "Einzelpreis", kBold, kRightAligned),
                             cell(6, 6, "Gesamtpreis", kBold, kRightAligned)},
                            {RowLine{0, 6, 50, 2}}, 0, 25));
    // Lines under the price columns for the bidder's prices.
    form.Rows.push_back(row(0, 0,
                            {cell(0, 0, "#POS_NR#"), cell(1, 1, "#POS_AMOUNT#", kText, kRightAligned),
                             cell(2, 2, " #POS_UNIT#"), cell(3, 3, "#POS_DESCRIPTION#")},
                            {RowLine{4, 4, 45, 1}, RowLine{6, 6, 45, 1}}, 10, 25));
    addStructureRows(form, false, 6);
    form.Rows.push_back(row(0, 1003,
                            {cell(0, 6, "Summe netto: ______________________ #CURRENCY#", kBold, kRightAligned),
                             cell(0, 6, "#BR##BR#Ort, Datum: ______________________      Unterschrift, Stempel: "
                                        "______________________")},
                            {}, 120, 0));
    return form;
}

FormLayout materialList()
{
    FormLayout form = letter("Sehr geehrte Damen und Herren,#BR#für das oben genannte Bauvorhaben benötigen wir "
                             "das folgende Material:");
    // The discount-group column holds producer and group on one line.
    form.Columns = columns({100, 140, 100, 200, 530, 220, 180, 180});
    form.Rows.push_back(row(0, 800,
                            {cell(0, 0, "Pos.", kBold), cell(1, 1, "Menge", kBold, kRightAligned),
                             cell(2, 2, " Einh.", kBold), cell(3, 3, "Art.-Nr.", kBold),
                             cell(4, 4, "Bezeichnung", kBold), cell(5, 5, "Rabattgr.", kBold),
                             cell(6, 6, "Listenpreis", kBold, kRightAligned),
                             cell(7, 7, "Gesamt", kBold, kRightAligned)},
                            {RowLine{0, 7, 50, 2}}, 0, 25));
    form.Rows.push_back(row(0, 0,
                            {cell(0, 0, "#POS_NR#"), cell(1, 1, "#POS_AMOUNT#", kText, kRightAligned),
                             cell(2, 2, " #POS_UNIT#"), cell(3, 3, "#POS_UNITS_REFNR#"),
                             cell(4, 4, "#POS_DESCRIPTION#"),
                             cell(5, 5, "#POS_UNITS_PRODUCER# #POS_UNITS_PRICEGROUP#", font(8)),
                             cell(6, 6, "#POS_EPRICE#", kText, kRightAligned),
                             cell(7, 7, "#POS_GPRICE#", kText, kRightAligned)},
                            {}, 10, 15));
    form.Rows.push_back(row(2, 1, {cell(0, 7, "#POS_NR# #POS_DESCRIPTION#", font(10, true))}, {}, 50, 15));
    form.Rows.push_back(row(2, 2, {}, {}, 0, 30));
    form.Rows.push_back(row(0, 1000,
                            {cell(4, 6, "Summe netto (Listenpreise, #CURRENCY#)", kBold, kRightAligned),
                             cell(7, 7, "#TOTALPRICE_NETTO#", kBold, kRightAligned)},
                            {RowLine{0, 7, 0, 2}}, 40, 10));
    form.Rows.push_back(row(0, 1003, {cell(0, 7, "Summen je Hersteller und Rabattgruppe (#CURRENCY#):", kBold)}, {}, 80, 0));
    return form;
}

// One column per field, as spreadsheets and GAEB readers take them: number,
// quantity, unit, text, unit price, total. Titles, title sums and text lines
// put their texts into the text column, and no value carries a blank for
// the print's sake: quantity and unit stand at the left of their columns, so
// the columns keep them apart.
FormLayout exportForm()
{
    FormLayout form;
    form.Width = 2100;
    form.Height = 2970;
    form.Site1Objects = {
        text(kLeft, 150, kWidth - 400, 80, "#DOC_TITLE#", font(14, true)),
        text(kLeft, 240, kWidth - 400, 50, "#PROJECT_NR# #PROJECT_INFO#", kBold),
        text(kRight - 400, 160, 400, 50, "#DATE##BR#Seite #PAGE_NR# von #PAGE_COUNT#", kText, kRightAligned),
    };
    form.Site2Objects = {
        text(kLeft, 150, kWidth - 400, 50, "#DOC_TITLE#", font(10, true)),
        text(kRight - 400, 155, 400, 50, "Seite #PAGE_NR# von #PAGE_COUNT#", font(8), kRightAligned),
    };
    form.WorkAreaSite1 = FormRect{kLeft, 400, kRight, kWorkBottom};
    form.WorkAreaSite2 = FormRect{kLeft, 260, kRight, kWorkBottom};
    form.Columns = columns({120, 140, 140, 830, 210, 210});
    form.Rows.push_back(row(0, 800,
                            {cell(0, 0, "Pos.", kBold), cell(1, 1, "Menge", kBold), cell(2, 2, "Einheit", kBold),
                             cell(3, 3, "Text", kBold),
                             cell(4, 4, "Einzelpreis", kBold, kRightAligned),
                             cell(5, 5, "Gesamtpreis", kBold, kRightAligned)},
                            {RowLine{0, 5, 50, 2}}, 0, 25));
    form.Rows.push_back(row(0, 0,
                            {cell(0, 0, "#POS_NR#"), cell(1, 1, "#POS_AMOUNT#"), cell(2, 2, "#POS_UNIT#"),
                             cell(3, 3, "#POS_DESCRIPTION#"),
                             cell(4, 4, "#POS_EPRICE#", kText, kRightAligned),
                             cell(5, 5, "#POS_GPRICE#", kText, kRightAligned)},
                            {}, 10, 15));
    form.Rows.push_back(row(2, 1, {cell(0, 0, "#POS_NR#", kBold), cell(3, 5, "#POS_DESCRIPTION#", kBold)}, {}, 50, 15));
    form.Rows.push_back(row(2, 2,
                            {cell(3, 4, "#POS_DESCRIPTION#", kBold), cell(5, 5, "#POS_GPRICE#", kBold, kRightAligned)},
                            {RowLine{5, 5, 0, 1}}, 15, 30));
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

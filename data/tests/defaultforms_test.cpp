// The default installation's print forms with a real contractor's data. Each
// form is laid out for a long data set (a company name of 50 characters,
// titles at four levels over positions at the fifth, long hyphenated words,
// eight-digit totals) and a sparse one (the company's name alone, a customer
// with only a name, no project number), and every page is checked: no
// "###", no two texts on or against each other, every text and rule on the
// page and inside its own object or the work area's columns, no rule
// through a text, no label without its value. The pages are measured twice:
// with the recording canvas's own metrics and with the fonts of the
// program's printer set up for a PDF file, at its resolution. The PDF itself
// is read back with pdftotext.
#include "core/appcontext.h"
#include "core/formlist.h"
#include "core/generalsettings.h"
#include "core/pricesettings.h"
#include "core/projectdata.h"
#include "catalog-plugin/testing/democatalogpositions.h"
#include "platform/gui/printersetup.h"
#include "platform/testing/outsideprogram.h"
#include "platform/testing/testfiles.h"
#include "print/formtemplate.h"
#include "print/gui/paintercanvas.h"
#include "print/pagelayout.h"
#include "print/placeholderreplacer.h"
#include "print/printdatabuilder.h"
#include "print/recordingcanvas.h"
#include "print/rowrenderer.h"
#include "print/testing/printfixture.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using namespace print_fixture;

// The program's printer on a PDF file of A4 pages, as a print job sets it up.
std::unique_ptr<QPrinter> pdfPrinter(const QString &path)
{
    // With full page on, the coordinates start at the paper's corner rather than the printable
    // area. Both the metrics canvas and PrintPdf use this setup.
    std::unique_ptr<QPrinter> printer = platform::NewPrinter();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setFullPage(true);
    return printer;
}

// The resolution the program prints a PDF file with.
int printerDpi()
{
    // This is computed once per process. The file is only named in a temporary folder, which is
    // removed when the lambda returns, and just the resolution is read.
    static const int dpi = [] {
        QTemporaryDir dir;
        return pdfPrinter(dir.filePath(QStringLiteral("dpi.pdf")))->logicalDpiY();
    }();
    return dpi;
}

// Lengths below are tenths of a millimetre.
// Texts side by side keep this much room between them; rules keep it from text above and below.
constexpr int kTextGap = 8;
// faults converts both lengths to pixels at the canvas's resolution.
constexpr int kRuleClearance = 3;

// Name appears in failure messages. UseData copies the other fields into the general settings and
// the project.
struct DataSet
{
    const char *Name;
    CompanyAddress Company;
    QString CustomerName1, CustomerName2, CustomerStreet, CustomerZipCode, CustomerCity;
    QString ProjectNr, ProjectInfo;
};

// This name has 50 characters, which the DefaultFormData test checks. Both data sets use it, so
// the sparse set also has a long company name.
const QString kCompanyName = QStringLiteral("Elektro Schäfer-Großmann Haustechnik GmbH & Co. KG");

DataSet longData()
{
    // The lengths of these values are fixed by the DefaultFormData test, and any change must keep
    // them.
    return {"lang",
            {kCompanyName, QStringLiteral("Meisterbetrieb der Elektro-Innung Ahrtal"),
             QStringLiteral("Ferdinand-Porsche-Straße 17-19"), QStringLiteral("53474"),
             QStringLiteral("Bad Neuenahr-Ahrweiler"), QStringLiteral("St-Nr. 203/114/56782, USt-IdNr. DE298765431")},
            QStringLiteral("Wohnungseigentümergemeinschaft Lindenhof-Süd 12-14"),
            QStringLiteral("c/o Hausverwaltung Dr. Annegret Schulze-Wißmann eK"),
            QStringLiteral("Hauptstraße 147, Hinterhaus, 2. Obergeschoss links"),
            QStringLiteral("41239"),
            QStringLiteral("Mönchengladbach-Rheydt OT Giesenkirchen-Nord"),
            QStringLiteral("BV-2027-118/KW-Sued-3a-04"),
            QStringLiteral("Sanierung der Elektroinstallation im Mehrfamilienhaus Lindenhof-Süd, Treppenhäuser, "
                           "Keller")};
}

DataSet sparseData()
{
    // Every field not set here stays empty. The DefaultFormData test checks this for the company's
    // other lines, the project fields and the customer's city.
    DataSet data;
    data.Name = "knapp";
    data.Company.Name1 = kCompanyName;
    data.CustomerName1 = QStringLiteral("Jörg Weber");
    return data;
}

Position priced(const QString &caption, double quantity, const QString &unit, double price)
{
    // Two quantity decimals are set because the quantities below, such as 9999.99 and i * 123.45,
    // have fractions.
    Position p = freePosition(caption, quantity, unit, price);
    p.QuantityDecimals = 2;
    return p;
}

Position combination(double quantity, const QString &caption, const QList<PositionUnit> &units)
{
    // This is a catalog position with the caption as its only text and `units` as its single
    // parts, with two quantity decimals like priced.
    Position p = catalog(1, quantity, {text(caption)}, units);
    p.QuantityDecimals = 2;
    return p;
}

// Titles at three levels over positions at the fourth, numbered "010.020.030.040"
// as the numbering help suggests, and a fourth title level over positions at
// the fifth; quantities to 9999.99, unit prices to 99999.99, totals to eight
// digits, long texts with hyphenated words of up to 36 characters, and pages
// enough for the following pages' layout.
void addProject(CProjectData &project)
{
    const QList<PositionUnit> distribution = {
        part(QStringLiteral("VU-UG-1-VM"),
             QStringLiteral("Unterverteilung vormontiert, 4-reihig, mit Überspannungsschutz"), 4567.89, 1,
             QStringLiteral("10"), QStringLiteral("LUMENTRA")),
        part(QStringLiteral("5SV3344-6"), QStringLiteral("Fehlerstrom-Schutzschalter 40 A, 30 mA, 4-polig"), 189.00,
             2, QStringLiteral("SI-07"), QStringLiteral("Siemens")),
    };
    const QList<PositionUnit> switches = {
        part(QStringLiteral("MEG3110-0319"), QStringLiteral("Wechselschalter-Einsatz 10 AX"), 12.85, 1,
             QStringLiteral("SE-42"), QStringLiteral("Schneider Electric")),
        part(QStringLiteral("LU-1201-RW"), QStringLiteral("Wippe reinweiß"), 2.40, 2, QStringLiteral("20"),
             QStringLiteral("LUMENTRA")),
    };
    const QList<PositionUnit> wetRoomSwitch = {
        part(QStringLiteral("2CKA001012A2179"), QStringLiteral("Unterputz-Feuchtraum-Wechselschalter"), 23.70, 1,
             QStringLiteral("RG 14"), QStringLiteral("Busch-Jaeger")),
    };
    // Each room's socket in its own colour: single parts enough for several pages.
    const auto socket = [](int building, int room) {
        // Article numbers differ per building and room. For building 1 and room 12, 1000 + 200 +
        // 12 = 1212 is padded to "2CKA001212A3995", and the frame gets 1011 + 20 + 12 = 1043,
        // giving "LU-1043-RW".
        return QList<PositionUnit>{
            part(QStringLiteral("2CKA%1A3995").arg(1000 * building + 200 + room, 6, 10, QLatin1Char('0')),
                 QStringLiteral("SCHUKO-Steckdosen-Einsatz mit Klappdeckel"), 34.56 + room, 1, QStringLiteral("RG 14"),
                 QStringLiteral("Busch-Jaeger")),
            part(QStringLiteral("LU-%1-RW").arg(1011 + 20 * building + room), QStringLiteral("Rahmen 1-fach"), 3.10,
                 1, QStringLiteral("20"), QStringLiteral("LUMENTRA")),
        };
    };
    const QString cable = QStringLiteral("Mantelleitung NYM-J 5x16 mm² liefern und auf vorhandener Kabelrinne "
                                         "verlegen, einschließlich Befestigungs- und Kleinmaterial");
    // The index counts positions in the order they are added. Each building adds 35 of them, so
    // building 0 takes 0 to 34 and building 1 starts at 35.
    std::uint32_t index = 0;
    const auto add = [&](const Position &p) {
        project.AddPosition(p.container());
        // add returns the added position's place, which the title sums below refer to.
        return index++;
    };
    for (int building = 0; building < 2; ++building) {
        const QString house = building == 0 ? QStringLiteral("Haus A") : QStringLiteral("Haus B");
        const std::uint32_t first = add(title(
            QStringLiteral("Elektroinstallation %1, Untergeschoss mit Technikzentrale und Tiefgarage").arg(house),
            1));
        const std::uint32_t floor = add(title(QStringLiteral("Hauptverteilung und Unterverteilungen"), 2));
        const std::uint32_t section = add(title(QStringLiteral("Kabel, Leitungen und Verteiler"), 3));
        const std::uint32_t wetRooms = add(title(QStringLiteral("Feuchträume und Außenbereich"), 4));
        add(priced(QStringLiteral("Unterputz-Feuchtraum-Wechselschalter mit Kontrollleuchte, IP44, komplett "
                                  "montiert und angeschlossen"),
                   24, QStringLiteral("Stück"), 89.95));
        add(combination(36, QStringLiteral("Wechselschalter Feuchtraum, Keller %1").arg(house), wetRoomSwitch));
        // index is read before this call adds the sum, so index - 1 is the last position under the
        // title. In building 0, wetRooms is 3, the positions are 4 and 5, and the sum closes at 5.
        add(titleSum(QStringLiteral("Summe Feuchträume und Außenbereich"), wetRooms, index - 1));
        // 9999.99 times 1234.56 gives 12345587.6544, which is the eight-digit total.
        add(priced(cable, 9999.99, QStringLiteral("lfm"), 1234.56));
        add(combination(5000, QStringLiteral("Unterverteilung UV-UG-1 vormontiert, VU-UG-1-VM"), distribution));
        add(priced(QStringLiteral("Baustelleneinrichtung, Vorhalten der Baustromverteiler"), 1, QStringLiteral("psch"),
                   99999.99));
        add(textLine(QStringLiteral("Alle Leitungen sind mit der Bauleitung abzustimmen; Durchbrüche und Schlitze "
                                    "werden bauseits hergestellt.")));
        for (int i = 1; i <= 12; ++i)
            add(combination(i * 123.45, QStringLiteral("Steckdose SCHUKO mit Klappdeckel, Raum %1").arg(i),
                            socket(building, i)));
        add(priced(QStringLiteral("LED-Anbauleuchte 24 W, 3000 K, opal, für Treppenhaus und Kellerflur"), 48,
                   QStringLiteral("Stück"), 289.90));
        for (int i = 1; i <= 8; ++i)
            add(combination(i * 7, QStringLiteral("Aus-/Wechselschalter, MEG3110-0319, LU-1201-RW, Flur %1").arg(i),
                            switches));
        add(titleSum(QStringLiteral("Summe Kabel, Leitungen und Verteiler"), section, index - 1));
        add(titleSum(QStringLiteral("Summe Hauptverteilung und Unterverteilungen"), floor, index - 1));
        add(titleSum(
            QStringLiteral("Summe Elektroinstallation %1, Untergeschoss mit Technikzentrale und Tiefgarage")
                .arg(house),
            first, index - 1));
    }
    // Numbers are assigned only by RenumberPositions, so the rule and the renumbering must come
    // after every position has been added.
    project.NumberingRules.SetRule(0, NumberingRule{QStringLiteral("###"), 10, 10, QStringLiteral(".")});
    KeepingRefresher keep;
    project.RenumberPositions(0, keep);
}

QString dist(const QString &relative)
{
    // dist(QString()) gives the dist folder itself, which FormFixture passes to the application
    // context.
    return testing_support::binaryPath(QStringLiteral("dist/") + relative);
}

// A recording canvas that measures either with its own metrics or with the
// fonts of the PDF printer, and notes for each text how many fonts were
// selected before it: the page objects select their font one by one, so
// that count tells which object drew a text.
class FormCanvas : public CRecordingCanvas
{
public:
    // Both modes record at the PDF printer's resolution, so the positions in the two runs of
    // faults use the same pixel scale.
    explicit FormCanvas(bool pdfMetrics) : CRecordingCanvas(printerDpi())
    {
        if (!pdfMetrics)
            return;
        m_printer = pdfPrinter(m_dir.filePath(QStringLiteral("metrics.pdf")));
        // This canvas serves only for measuring. No painter is set on it here, and the printer
        // never receives a page.
        m_metrics = std::make_unique<CPainterCanvas>(*m_printer, m_printer->logicalDpiX(), m_printer->logicalDpiY());
    }

    void SetFonts(const std::vector<LogFont> &fonts) override
    {
        // Both canvases receive the same list, so a font index selects the same font on each.
        CRecordingCanvas::SetFonts(fonts);
        if (m_metrics)
            m_metrics->SetFonts(fonts);
    }
    void SelectFont(int index) override
    {
        // Every selection counts, including those made by extent during checking. Those come after
        // the drawing and before the next Restart, so they never reach Selections.
        ++m_selections;
        CRecordingCanvas::SelectFont(index);
        if (m_metrics)
            m_metrics->SelectFont(index);
    }
    int TextWidth(QStringView line) override
    {
        // The layout takes its widths and line heights from here, so in PDF mode it breaks lines
        // as it would with the printer's fonts.
        return m_metrics ? m_metrics->TextWidth(line) : CRecordingCanvas::TextWidth(line);
    }
    int LineHeight() override { return m_metrics ? m_metrics->LineHeight() : CRecordingCanvas::LineHeight(); }
    void DrawTextLine(int x, int y, QStringView line) override
    {
        // faults reads Selections[i] as the count of fonts selected before Texts[i].
        Selections.append(m_selections);
        CRecordingCanvas::DrawTextLine(x, y, line);
    }

    void Restart()
    {
        // This runs before each printed part, so the counts of the object pass and the page pass
        // both start at 0.
        Clear();
        Selections.clear();
        m_selections = 0;
    }

    // For each text, the fonts selected before it since the last Restart.
    QList<int> Selections;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<CPainterCanvas> m_metrics;
    int m_selections = 0;
};

// Coordinates are device pixels; inside treats right and bottom as inclusive limits.
struct Box
{
    int left, top, right, bottom;
    QString text;
};

bool inside(const Box &box, const DeviceRect &rect)
{
    return box.left >= rect.left && box.right <= rect.right && box.top >= rect.top && box.bottom <= rect.bottom;
}

bool sideBySide(const Box &a, const Box &b)
{
    // This is a vertical overlap with strict comparisons, so a box whose top equals another's
    // bottom is not beside it but below it.
    return a.top < b.bottom && b.top < a.bottom;
}

QString describe(const Box &box)
{
    return QStringLiteral("\"%1\" (%2,%3)-(%4,%5)")
        .arg(box.text)
        .arg(box.left)
        .arg(box.top)
        .arg(box.right)
        .arg(box.bottom);
}

// The inked extent of a drawn text: blanks at either end are room, not text.
Box extent(FormCanvas &canvas, const CRecordingCanvas::Text &text)
{
    // The font is selected first, so the widths below use the text's own font.
    canvas.SelectFont(text.font);
    const QString trimmed = text.text.trimmed();
    // For example, for "  12,50 " the lead is 2 and the box starts at the width of the two blanks.
    // An all-blank text gives an empty box text, which faults skips.
    const qsizetype lead = text.text.indexOf(trimmed);
    const int left = text.x + canvas.TextWidth(QStringView(text.text).left(lead));
    return Box{left, text.y, left + canvas.TextWidth(trimmed), text.y + canvas.LineHeight(), trimmed};
}

struct Case
{
    int form;
    bool sparse;
    bool underTitles = false;  // the single parts under their titles, which the form list can ask for
};

// The installation's forms in the order of its form list.
std::string formName(int index)
{
    // The index must be 0 to 3. The names become parts of the test names and the PDF file names.
    static const char *const names[] = {"Angebot", "Leistungsverzeichnis", "Materialliste", "Export"};
    return names[index];
}

std::string caseName(const ::testing::TestParamInfo<Case> &info)
{
    // For example, Case{2, false, true} gets the name "Materialliste_lang_mit_Titeln".
    return formName(info.param.form) + (info.param.sparse ? "_knapp" : "_lang") +
           (info.param.underTitles ? "_mit_Titeln" : "");
}

// The installation's settings and one of its forms, laid out and checked.
class FormFixture : public ::testing::Test
{
protected:
    // Members are constructed in their declaration order, so project, prices and general exist
    // before replacer receives them.
    FormFixture() : context(dist(QString())), prices(context), general(context), replacer(project, prices, general)
    {
        BrandingStrings names;
        names.TemplatesFolder = QStringLiteral("Templates");
        names.ProgramDataFolder = QStringLiteral("Progdata");
        names.FormListFile = QStringLiteral("TemplateConfig.ini");
        names.PriceSettingsFile = QStringLiteral("Discounts.ini");
        names.GeneralSettingsFile = QStringLiteral("Base.ini");
        context.SetBranding(names);
        EXPECT_TRUE(context.LoadTranslation());
        EXPECT_TRUE(prices.Load());
        EXPECT_TRUE(general.Load());
    }

    // The form of the form list's entry `index`, read from its file.
    void UseForm(int index)
    {
        CFormList forms(context);
        EXPECT_TRUE(forms.Load());
        // QList::value gives an empty entry for an index outside the list, so form.Read then fails
        // the expectation with an empty path in the message.
        entry = forms.Entries.value(index);
        EXPECT_TRUE(form.Read(context.GetFormFilePath(entry.TemplateIniPath))) << entry.TemplateIniPath.toStdString();
    }

    void UseData(const DataSet &set)
    {
        data = set;
        general.Company = data.Company;
        project.CustomerName1 = data.CustomerName1;
        project.CustomerName2 = data.CustomerName2;
        project.CustomerStreet = data.CustomerStreet;
        project.CustomerZipCode = data.CustomerZipCode;
        project.CustomerCity = data.CustomerCity;
        project.ProjectNr = data.ProjectNr;
        project.ProjectInfo = data.ProjectInfo;
    }

    std::unique_ptr<CPageLayout> laidOut(CPrintCanvas &canvas)
    {
        // The layout is calculated in Begin with the given canvas's metrics, so the pages must be
        // printed through a canvas that measures the same way.
        auto layout = std::make_unique<CPageLayout>(form, replacer, context.GetFormFolder());
        layout->Data().Form = entry;
        // The date is fixed so every run lays out the same text.
        layout->Data().Date = QStringLiteral("14.12.2026");
        const CPrintDataBuilder builder(project, prices, general);
        EXPECT_TRUE(layout->Begin(canvas, builder, prices.Tax));
        return layout;
    }

    // What is wrong on the pages laid out with the canvas's metrics.
    QStringList faults(bool pdfMetrics)
    {
        FormCanvas canvas(pdfMetrics);
        const int dpi = canvas.DpiY();
        const std::unique_ptr<CPageLayout> layout = laidOut(canvas);
        const CRowRenderer objects(form, replacer, layout->Data(), context.GetFormFolder());
        // This is the whole form converted to pixels, the limit for every text and rule.
        const DeviceRect paper{0, 0, FormToPixels(form.Width(), dpi), FormToPixels(form.Height(), dpi)};
        const int gap = FormToPixels(kTextGap, dpi);
        const int clearance = FormToPixels(kRuleClearance, dpi);
        QStringList found;
        for (int page = 1; page <= layout->PageCount(); ++page) {
            const QString where = QStringLiteral("page %1: ").arg(page);
            // The page objects alone, then the whole page, which draws them first.
            canvas.Restart();
            // The objects alone show which texts are theirs and which object drew each one. The
            // full page below draws them first, so its first texts must repeat these.
            objects.PrintSiteObjects(canvas, PrintPageInfo{page, layout->PageCount()});
            const QList<CRecordingCanvas::Text> objectTexts = canvas.Texts;
            const QList<int> objectOf = canvas.Selections;
            canvas.Restart();
            layout->PrintPage(canvas, page);
            const QList<CRecordingCanvas::Text> texts = canvas.Texts;
            const QList<CRecordingCanvas::Line> rules = canvas.Lines;

            std::vector<SiteObject> textObjects;
            // Picture objects are left out, so the n-th entry here pairs with the n-th font
            // selection of the object pass.
            for (const SiteObject &o : page == 1 ? form.Site1Objects() : form.Site2Objects())
                if (!o.IsPicture)
                    textObjects.push_back(o);
            const FormRect &area = page == 1 ? form.WorkAreaSite1() : form.WorkAreaSite2();
            FormRect span;
            form.GetColumnSpan(0, int(form.Columns().size()) - 1, &span);
            // Horizontally, the limit is the span of all columns within the work area. Vertically,
            // it is the work area itself.
            const DeviceRect columns{FormToPixels(area.left, dpi) + FormToPixels(span.left, dpi),
                                     FormToPixels(area.top, dpi),
                                     FormToPixels(area.left, dpi) + FormToPixels(span.right, dpi),
                                     FormToPixels(area.bottom, dpi)};

            QList<Box> boxes;
            for (qsizetype i = 0; i < texts.size(); ++i) {
                const Box box = extent(canvas, texts[i]);
                if (box.text.isEmpty())
                    continue;
                boxes.append(box);
                if (box.text.contains(u"###"))
                    found << where + QStringLiteral("hashes ") + describe(box);
                if (!inside(box, paper))
                    found << where + QStringLiteral("off the page ") + describe(box);
                // Texts beyond the object pass's count belong to the work area and are checked
                // against the columns instead.
                if (i < objectTexts.size()) {
                    if (objectTexts[i].text != texts[i].text || objectTexts[i].x != texts[i].x ||
                        objectTexts[i].y != texts[i].y)
                        found << where + QStringLiteral("the page drew its objects otherwise ") + describe(box);
                    // A count of 0 gives -1, a text drawn before any object selected its font.
                    const int object = objectOf.value(i) - 1;
                    if (object < 0 || std::size_t(object) >= textObjects.size()) {
                        found << where + QStringLiteral("no object drew ") + describe(box);
                        continue;
                    }
                    const FormRect &r = textObjects[std::size_t(object)].Rect;
                    const DeviceRect rect{FormToPixels(r.left, dpi), FormToPixels(r.top, dpi),
                                          FormToPixels(r.right, dpi), FormToPixels(r.bottom, dpi)};
                    if (!inside(box, rect))
                        found << where + QStringLiteral("outside object %1 ").arg(object) + describe(box);
                } else if (!inside(box, columns)) {
                    found << where + QStringLiteral("outside the columns ") + describe(box);
                }
            }
            if (objectTexts.size() > texts.size())
                found << where + QStringLiteral("the page drew fewer texts than its objects");

            // The company's name, street and tax numbers each stand on one
            // line: an object holding them draws no more lines than its value has.
            std::vector<int> linesOf(textObjects.size(), 0);
            // This uses the object pass's counts only, so each text is charged to the object whose
            // selection came before it.
            for (const int selections : objectOf)
                if (selections > 0 && std::size_t(selections) <= linesOf.size())
                    ++linesOf[std::size_t(selections - 1)];
            for (std::size_t o = 0; o < textObjects.size(); ++o) {
                const QString &value = textObjects[o].Value;
                const bool whole = value.contains(u"#COMPANY_NAME2#") || value.contains(u"#COMPANY_STREET#")
                                   || value.contains(u"#COMPANY_TAXNR#");
                // For example, a value with one "#BR#" may draw 2 lines, and a third line means
                // one of its values wrapped.
                if (whole && linesOf[o] > value.count(u"#BR#") + 1)
                    found << where + QStringLiteral("object %1 wrapped a line of \"%2\"").arg(o).arg(value);
            }

            for (qsizetype i = 0; i < boxes.size(); ++i) {
                const Box &a = boxes[i];
                // Only texts ending in ":" need a value. A value either starts at the same left
                // edge directly below, or stands beside the text and starts at or after its right
                // edge.
                bool labelled = !a.text.endsWith(u':');
                for (qsizetype j = 0; j < boxes.size(); ++j) {
                    const Box &b = boxes[j];
                    // A text that wrapped after its colon goes on in the line below.
                    labelled = labelled || (b.left == a.left && b.top == a.bottom);
                    if (i == j || !sideBySide(a, b))
                        continue;
                    labelled = labelled || b.left >= a.right;
                    // j > i reports each pair once. The boxes count as too close when they overlap
                    // after widening by gap; with a gap of 8 pixels, a right edge at 500 and a
                    // left edge at 505 are too close.
                    if (j > i && a.left < b.right + gap && b.left < a.right + gap)
                        found << where + QStringLiteral("too close ") + describe(a) + u' ' + describe(b);
                }
                if (!labelled)
                    found << where + QStringLiteral("label without value ") + describe(a);
            }

            for (const CRecordingCanvas::Line &rule : rules) {
                // A pen width of 0 still gives a rule one pixel high, so it can collide with text.
                const Box line{rule.left, rule.y, rule.right, rule.y + std::max(1, rule.penWidth),
                               QStringLiteral("rule")};
                // Rules are limited horizontally by the columns and vertically only by the paper.
                if (!inside(line, paper) || line.left < columns.left || line.right > columns.right)
                    found << where + QStringLiteral("rule outside the columns ") + describe(line);
                // The text's box is widened by gap to the sides and by clearance above and below,
                // then checked for overlap with the rule.
                for (const Box &b : boxes)
                    if (line.left < b.right + gap && b.left < line.right + gap && line.top < b.bottom + clearance &&
                        b.top < line.bottom + clearance)
                        found << where + QStringLiteral("rule against text ") + describe(line) + u' ' + describe(b);
            }
        }
        return found;
    }

    // Prints the pages into a PDF file through the program's printer; the number of pages.
    int PrintPdf(const QString &path)
    {
        const std::unique_ptr<QPrinter> printer = pdfPrinter(path);
        CPainterCanvas canvas(*printer, printer->logicalDpiX(), printer->logicalDpiY());
        // The layout is calculated before the painter starts on the printer, and then the same
        // canvas prints it.
        const std::unique_ptr<CPageLayout> layout = laidOut(canvas);
        QPainter painter(printer.get());
        canvas.SetPainter(&painter);
        for (int page = 1; page <= layout->PageCount(); ++page) {
            // The painter's first page is already open, so only later pages need newPage.
            if (page > 1)
                printer->newPage();
            layout->PrintPage(canvas, page);
        }
        // The canvas drops the painter before the painter, declared after it, is destroyed.
        canvas.SetPainter(nullptr);
        return layout->PageCount();
    }

    // The file and its first `pages` pages as pictures, in $VARNEX_SCREENSHOT_DIR when it is set.
    static void KeepPictures(const QString &pdf, int pages)
    {
        const QString pictures = qEnvironmentVariable("VARNEX_SCREENSHOT_DIR");
        if (pictures.isEmpty())
            return;
        const QString name = pictures + u'/' + QFileInfo(pdf).completeBaseName();
        // QFile::copy does not overwrite an existing file, so an earlier copy is removed first.
        QFile::remove(name + QStringLiteral(".pdf"));
        QFile::copy(pdf, name + QStringLiteral(".pdf"));
        // pdftoppm renders the first `pages` pages at 100 dpi into PNG files named after the PDF,
        // adding the page number.
        testing_support::OutsideProgram::execute(QStringLiteral("pdftoppm"),
                                                  {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                                                   QStringLiteral("-l"), QString::number(pages), pdf, name});
    }

    // The declaration order matters: FormFixture's constructor hands project, prices and general
    // to replacer.
    CAppContext context;
    CPriceSettings prices;
    CGeneralSettings general;
    CProjectData project;
    CPlaceholderReplacer replacer;
    CFormTemplate form;
    FormEntry entry;
    DataSet data;
};

class DefaultForms : public FormFixture, public ::testing::WithParamInterface<Case>
{
protected:
    DefaultForms()
    {
        // The entry read by UseForm is changed afterwards, so the underTitles case overrides what
        // the form list says.
        UseForm(GetParam().form);
        if (GetParam().underTitles)
            entry.NoUnderPos = 0;
        UseData(GetParam().sparse ? sparseData() : longData());
        // The positions are added after the data, and addProject renumbers them at its end.
        addProject(project);
    }
};

TEST(DefaultFormData, TheLongDataIsAsLongAsARealContractorsAndTheSparseDataEmpty)
{
    const DataSet d = longData();
    // These lengths describe longData; changing a value there requires changing its number here.
    EXPECT_EQ(d.Company.Name1.size(), 50);
    EXPECT_EQ(d.Company.Name2.size(), 40);
    EXPECT_EQ(d.Company.Street.size(), 30);
    EXPECT_EQ(d.Company.City.size(), 22);
    EXPECT_EQ(d.Company.Taxnumber.size(), 43);
    for (const QString &line : {d.CustomerName1, d.CustomerName2, d.CustomerStreet,
                                d.CustomerZipCode + u' ' + d.CustomerCity})
        EXPECT_EQ(line.size(), 50) << line.toStdString();
    EXPECT_EQ(d.ProjectNr.size(), 25);
    EXPECT_FALSE(d.ProjectNr.contains(u' '));
    EXPECT_EQ(d.ProjectInfo.size(), 90);
    const DataSet s = sparseData();
    EXPECT_TRUE(s.Company.Name2.isEmpty() && s.Company.Street.isEmpty() && s.Company.City.isEmpty() &&
                s.Company.Taxnumber.isEmpty());
    EXPECT_TRUE(s.ProjectNr.isEmpty() && s.ProjectInfo.isEmpty() && s.CustomerCity.isEmpty());
}

TEST_P(DefaultForms, PrintWholeApartAndInsideTheirPlaces)
{
    ASSERT_FALSE(form.Rows().empty());
    // Each case is checked with both kinds of metrics. A failure message lists at most the first
    // 40 faults.
    for (bool pdfMetrics : {false, true}) {
        const QStringList found = faults(pdfMetrics);
        EXPECT_TRUE(found.isEmpty()) << entry.Name.toStdString() << ", " << data.Name
                                     << (pdfMetrics ? ", PDF metrics: " : ", recording metrics: ") << found.size()
                                     << " faults\n"
                                     << found.mid(0, 40).join(u'\n').toStdString();
    }
}

// The same pages through the canvas that prints PDF files, read back by poppler.
TEST_P(DefaultForms, ThePdfHoldsTheNumbersWhole)
{
    QTemporaryDir dir;
    // caseName receives a TestParamInfo with index 0, so the file gets the same name as the test
    // case.
    const QString pdf = dir.filePath(QString::fromStdString(caseName({GetParam(), 0})) +
                                     QStringLiteral(".pdf"));
    const int pages = PrintPdf(pdf);
    // At least two pages are required, so that the following pages' layout is printed too.
    ASSERT_GE(pages, 2);
    testing_support::OutsideProgram pdftotext;
    // "-layout" keeps the columns' texts on their lines, and "-" writes the text to standard
    // output.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so their count must equal the number of printed
    // pages.
    EXPECT_EQ(text.count(u'\f'), pages);
    EXPECT_FALSE(text.contains(u"###"));
    if (std::any_of(form.Site1Objects().begin(), form.Site1Objects().end(),
                    [](const SiteObject &o) { return o.Value.contains(u"#COMPANY_NAME1#"); })) {
        // Only the name's first two words are looked for, "Elektro Schäfer-Großmann", and only
        // when a first-page object holds the company's first name line.
        EXPECT_TRUE(text.contains(data.Company.Name1.section(u' ', 0, 1)));
    }
    if (!data.ProjectNr.isEmpty()) {
        // The project number contains no blank, so it must come out of pdftotext as one piece.
        EXPECT_TRUE(text.contains(data.ProjectNr)) << text.left(3000).toStdString();
    }
    // The numbers are checked unless the entry sets both PrintUnitsAsPositions and NoUnderPos.
    if (!entry.PrintUnitsAsPositions || !entry.NoUnderPos) {
        EXPECT_TRUE(text.contains(u"010.010.010.010")) << text.left(3000).toStdString();
        EXPECT_TRUE(text.contains(u"010.010.010.010.010")) << text.left(3000).toStdString();
    }
    KeepPictures(pdf, pages);
}

// Every position the catalog plug-in writes from the installation's demo
// catalog, through every default form with and without its single parts:
// every text the catalog puts into a column prints whole, in its place.
struct CatalogCase
{
    int form;
    bool singleParts;
};

class DemoCatalogForms : public FormFixture, public ::testing::WithParamInterface<CatalogCase>
{
protected:
    DemoCatalogForms()
    {
        UseForm(GetParam().form);
        // Each case sets this explicitly, overriding the form list's value.
        entry.PrintUnitsAsPositions = GetParam().singleParts ? 1 : 0;
        UseData(longData());
        for (const CByteBuffer &position : Positions())
            project.AddPosition(position);
        KeepingRefresher keep;
        project.RenumberPositions(0, keep);
    }

    static const QList<CByteBuffer> &Positions()
    {
        // The demo positions are read from the plug-ins folder once per process and shared by all
        // cases.
        static const QList<CByteBuffer> positions = DemoCatalogPositions(dist(QStringLiteral("PlugIns/")));
        return positions;
    }
};

TEST_P(DemoCatalogForms, PrintEveryTextOfTheCatalogWhole)
{
    ASSERT_FALSE(Positions().isEmpty());
    const QStringList found = faults(true);
    EXPECT_TRUE(found.isEmpty()) << entry.Name.toStdString() << ": " << found.size() << " faults\n"
                                 << found.mid(0, 40).join(u'\n').toStdString();
    // The PDF is printed only when pictures are wanted; the check above does not need it.
    if (!qEnvironmentVariableIsEmpty("VARNEX_SCREENSHOT_DIR")) {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("Katalog_%1_%2.pdf")
                                             .arg(QString::fromStdString(formName(GetParam().form)))
                                             .arg(GetParam().singleParts ? u"Einzelteile" : u"Positionen"));
        PrintPdf(pdf);
        KeepPictures(pdf, 4);
    }
}

// Each of the four forms is run with and without its single parts.
INSTANTIATE_TEST_SUITE_P(Forms, DemoCatalogForms,
                         ::testing::Values(CatalogCase{0, false}, CatalogCase{0, true}, CatalogCase{1, false},
                                           CatalogCase{1, true}, CatalogCase{2, false}, CatalogCase{2, true},
                                           CatalogCase{3, false}, CatalogCase{3, true}),
                         [](const ::testing::TestParamInfo<CatalogCase> &info) {
                             return formName(info.param.form) +
                                    (info.param.singleParts ? "_Einzelteile" : "_Positionen");
                         });

// Each form is run with long and sparse data, and only the material list is run again with its
// single parts under their titles.
INSTANTIATE_TEST_SUITE_P(Forms, DefaultForms,
                         ::testing::Values(Case{0, false}, Case{0, true}, Case{1, false}, Case{1, true},
                                           Case{2, false}, Case{2, true}, Case{2, false, true}, Case{3, false},
                                           Case{3, true}),
                         caseName);

}  // namespace

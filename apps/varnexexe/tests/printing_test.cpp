// Printing in the assembled program on a copy of the default installation:
// the sample project, grown to several pages, printed on each default form
// into a PDF file that poppler's tools read back; the preview window; the
// single-parts command; printing with a form whose file is missing.
#include "installation.h"
#include "apps/varnexexe/testing/sampleproject.h"

#include "core/formlist.h"
#include "core/gui/resources/commandids.h"
#include "core/gui/varnexexedoc.h"
#include "platform/gui/colorlistctrl.h"
#include "platform/gui/printersetup.h"
#include "platform/gui/templatedialog.h"
#include "platform/stringformat.h"
#include "platform/testing/outsideprogram.h"
#include "print/testing/layoutfixture.h"
#include "print/testing/printfixture.h"
#include "window/gui/dlgtemplateselect.h"
#include "window/gui/dlgunits.h"
#include "window/gui/previewviewvx.h"
#include "window/gui/printjob.h"
#include "window/gui/projectdoctemplate.h"
#include "window/gui/resources/dialogids.h"
#include "window/gui/unitscommand.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace testing_support;

namespace {

// The output of a poppler tool; empty when it failed.
QString run(const QString &program, const QStringList &arguments)
{
    OutsideProgram process;
    process.start(program, arguments);
    // Waits up to 60 seconds. A timeout, a crash or a non-zero exit code all yield an empty
    // string, which callers read as no pages or no text.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Reads the "Pages:" line of pdfinfo; the number follows those six characters, so "Pages:     3"
// gives 3. Returns -1 when pdfinfo failed or printed no such line.
int pdfPages(const QString &pdf)
{
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    for (const QString &line : info.split(u'\n'))
        if (line.startsWith(u"Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// The rows of the picture that hold a black run of at least `length` pixels
// with white on either side: lines drawn on a white page.
int rowsWithLine(const QImage &picture, int length)
{
    int rows = 0;
    for (int y = 0; y < picture.height(); ++y) {
        // Starts at 1 so that the pixel left of a run always exists.
        int x = 1;
        bool found = false;
        while (x < picture.width() && !found) {
            int end = x;
            // A pixel counts as dark when its grey value is below 100.
            while (end < picture.width() && qGray(picture.pixel(end, y)) < 100)
                ++end;
            // A run counts only if it is at least length long, ends before the right edge, and has
            // light pixels (grey above 200) on both sides. Example: length 50, and a row white
            // except for x 10 to 69: end stops at 70, the run is 60 long, and pixels 9 and 70 are
            // white, so the row counts.
            found = end - x >= length && end < picture.width() && qGray(picture.pixel(x - 1, y)) > 200
                    && qGray(picture.pixel(end, y)) > 200;
            // Jumps past the run and the light pixel that ended it.
            x = end + 1;
        }
        // A row counts once, however many runs it holds.
        rows += found;
    }
    return rows;
}

class Printing : public ::testing::Test
{
protected:
    Printing()
    {
        // The program's project template replaces TestApp's FakeTemplate before InitInstance, so
        // an opened file becomes a CVarnexExeDoc.
        t.app->SetDocumentTemplateFactory(CProjectDocTemplate::Factory(&CUnitsCommand::Attach));
        qputenv("VARNEX_TEST_SPLASH", "0");
        EXPECT_TRUE(t.app->InitInstance());
        // Prompts raised during start-up are dropped, so tests see only the messages of their own
        // steps.
        t.prompt.texts.clear();
        CompanyAddress &company = t.app->GeneralSettings().Company;
        company = {"Elektro Brandt GmbH", "Meisterbetrieb", "Industriestraße 4", "79110", "Freiburg", "06470/12345"};
        // The sample is written, then opened through the Open command with the scripted file
        // dialog answering its path. If opening fails, document stays null, which each test
        // asserts first.
        EXPECT_TRUE(writeSampleProject(installation.path("Projekte/Weber.spr")));
        t.fileDialogs.answer = installation.path("Projekte/Weber.spr");
        t.app->MainFrame()->OnCommand(varnexexe::ID_FILE_OPEN);
        document = dynamic_cast<CVarnexExeDoc *>(t.app->Documents().ActiveDocument());
    }
    // ExitInstance runs here, before the TestApp and Installation members are destroyed.
    ~Printing() override { t.app->ExitInstance(); }

    // Three more floors, each a title, eight positions and the title sum.
    void growProject()
    {
        using namespace print_fixture;
        CProjectData &project = document->Project();
        // Each floor adds ten positions: a title, eight free positions with quantity i and price
        // 7.5 + i, and a title sum over indices first to first + 8. Example: with 20 positions
        // before, the title sits at 20 and the sum covers 20 to 28.
        for (const char *floor : {"Dachgeschoss", "Keller", "Garage"}) {
            const auto first = std::uint32_t(project.GetPositionCount());
            project.AddPosition(title(QString::fromUtf8(floor)).container());
            for (int i = 1; i <= 8; ++i)
                project.AddPosition(freePosition(QStringLiteral("Steckdose SCHUKO unter Putz, reinweiß, Raum %1").arg(i),
                                                 i, QStringLiteral("Stk."), 7.5 + i)
                                        .container());
            project.AddPosition(titleSum(QStringLiteral("Summe %1").arg(QString::fromUtf8(floor)), first,
                                         first + 8)
                                    .container());
        }
        // Numbers are recomputed once, after all insertions.
        renumber(project);
    }

    FormEntry form(int index)
    {
        // Loads the form list afresh on each call. A failed load is recorded but still returns,
        // and an index outside the list yields a default FormEntry through QList::value.
        CFormList forms(t.app->Context());
        EXPECT_TRUE(forms.Load());
        return forms.Entries.value(index);
    }

    QString pdfPath(const QString &name) const { return installation.path(name + QStringLiteral(".pdf")); }

    // The text of each page of form `index` printed to "<name>.pdf"; nothing
    // when the job failed.
    QStringList printedPages(int index, const QString &name)
    {
        CPrintJob job(CProjectDocTemplate::PrintServices(*t.app), *document);
        // A failed Prepare returns before the printer is touched, so no PDF is written.
        if (!job.Prepare(form(index), QStringLiteral("14.12.2026"), false))
            return {};
        QPrinter &printer = t.app->Printer();
        const QString pdf = pdfPath(name);
        pdfPrinter(printer, pdf);
        if (!job.PrintTo(printer))
            return {};
        keepPictures(pdf, name);
        // pdftotext ends each page with a form feed. SkipEmptyParts drops the empty piece after
        // the last one, leaving one entry per page.
        return run(QStringLiteral("pdftotext"), {"-layout", pdf, "-"}).split(u'\f', Qt::SkipEmptyParts);
    }

    static void pdfPrinter(QPrinter &printer, const QString &path)
    {
        // The application's one printer object serves every job, so each call redirects it to a
        // new file at A4.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
    }

    // The file and its pages as pictures, in $VARNEX_SCREENSHOT_DIR when it is set.
    static void keepPictures(const QString &pdf, const QString &name)
    {
        const QString folder = qEnvironmentVariable("VARNEX_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        QFile::remove(folder + u'/' + name + QStringLiteral(".pdf"));
        QFile::copy(pdf, folder + u'/' + name + QStringLiteral(".pdf"));
        // pdftoppm at 70 dpi writes one PNG per page, named after name with a page-number suffix.
        run(QStringLiteral("pdftoppm"), {"-png", "-r", "70", pdf, folder + u'/' + name});
    }

    // Declared before t, so it exists when TestApp reads the program file and is destroyed after
    // it.
    Installation installation;
    TestApp t{installation};
    CVarnexExeDoc *document = nullptr;
};

struct FormCase
{
    // Position of the form in the form list; name also names the PDF file, and minPages is a lower
    // bound on the job's page count.
    int index;
    const char *name;
    int minPages;
    std::vector<const char *> everyPage;  // on every page
    std::vector<const char *> somewhere;  // on some page
};

class PrintingForms : public Printing, public ::testing::WithParamInterface<FormCase>
{
};

TEST_P(PrintingForms, TheDefaultFormPrintsTheProjectToPdf)
{
    ASSERT_NE(document, nullptr);
    growProject();
    const FormCase &c = GetParam();
    CPrintJob job(CProjectDocTemplate::PrintServices(*t.app), *document);
    ASSERT_TRUE(job.Prepare(form(c.index), QStringLiteral("14.12.2026"), false));
    QPrinter &printer = t.app->Printer();
    const QString pdf = pdfPath(QString::fromLatin1(c.name));
    pdfPrinter(printer, pdf);
    ASSERT_TRUE(job.PrintTo(printer));
    // Printing the grown project must raise no prompt; on failure the prompt texts are joined into
    // the message.
    EXPECT_TRUE(t.prompt.texts.isEmpty()) << t.prompt.texts.join(u'|').toStdString();

    EXPECT_GE(job.PageCount(), c.minPages);
    // The PDF must have as many pages as the job reports, and pdftotext must yield one text per
    // page.
    EXPECT_EQ(pdfPages(pdf), job.PageCount());
    const QStringList pages = run(QStringLiteral("pdftotext"), {"-layout", pdf, "-"}).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), job.PageCount());
    for (int p = 0; p < pages.size(); ++p) {
        for (const char *text : c.everyPage)
            EXPECT_TRUE(pages[p].contains(QString::fromUtf8(text))) << "page " << p + 1 << ": " << text;
        // Each page carries its own counter, e.g. page 2 of 3 shows "2 von 3".
        EXPECT_TRUE(pages[p].contains(platform::sformat(u"%d von %d", p + 1, job.PageCount()))) << p + 1;
    }
    const QString all = pages.join(u'\n');
    for (const char *text : c.somewhere)
        EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text;
    keepPictures(pdf, QString::fromLatin1(c.name));
}

INSTANTIATE_TEST_SUITE_P(
    DefaultForms, PrintingForms,
    ::testing::Values(
        // Positions, prices and totals as the print data gives them: the
        // Keller's eight sockets sum to 1 x 8.50 + ... + 8 x 15.50 = 474.00.
        FormCase{0,
                 "Angebot",
                 2,
                 {"Pos.", "Einzelpreis", "Gesamtpreis", "Elektro Brandt GmbH"},
                 {"Angebot", "Jörg und Anna Weber", "14.12.2026", "Bewegungsmelder 180°", "474.00", "Summe netto",
                  "zzgl. 19.00 % MwSt.", "Gesamtbetrag (EUR)", "Mit freundlichen Grüßen"}},
        FormCase{1,
                 "Leistungsverzeichnis",
                 2,
                 {"Pos.", "Leistungsbeschreibung"},
                 {"Leistungsverzeichnis", "Steckdose SCHUKO unter Putz", "Unterschrift"}},
        // The free positions added have no single parts: one page.
        FormCase{2,
                 "Materialliste",
                 1,
                 {"Art.-Nr.", "Bezeichnung", "Listenpreis"},
                 {"Materialliste", "Wechselschalter-Einsatz", "1101", "Summe netto", "VX1"}}));

// The default forms set each part of the company's address on its own: one
// not filled in leaves no separator or label behind.
TEST_F(Printing, AnEmptyCompanyAddressLeavesNoSeparatorsOrLabels)
{
    ASSERT_NE(document, nullptr);
    for (int index : {0, 1, 2}) {
        const QString name = form(index).Name;
        // The address is cleared before each form and filled again afterwards, so every pass
        // starts from an empty address.
        t.app->GeneralSettings().Company = CompanyAddress{};
        const QStringList empty = printedPages(index, QStringLiteral("ohne-anschrift-%1").arg(index));
        ASSERT_FALSE(empty.isEmpty()) << qPrintable(name);
        // The following pages' heading has a "·" of its own.
        EXPECT_FALSE(empty[0].contains(u'·')) << qPrintable(name + u'\n' + empty[0]);
        // With no address there must be no tax label left on any page.
        EXPECT_FALSE(empty.join(u'\n').contains(u"Steuer")) << qPrintable(name);

        // The second address part is left empty here, so the check covers only the parts that are
        // filled.
        t.app->GeneralSettings().Company = {"Elektro Brandt GmbH", "", "Industriestraße 4", "79110", "Freiburg",
                                            "06470/12345"};
        const QStringList full = printedPages(index, QStringLiteral("mit-anschrift-%1").arg(index));
        ASSERT_FALSE(full.isEmpty()) << qPrintable(name);
        for (const QString &page : full)
            for (const char *part : {"Elektro Brandt GmbH", "Industriestraße 4", "79110 Freiburg", "06470/12345"})
                EXPECT_TRUE(page.contains(QString::fromUtf8(part))) << qPrintable(name) << ": " << part;
    }
}

TEST_F(Printing, TheMaterialListHoldsProducerAndDiscountGroupOnOneLine)
{
    ASSERT_NE(document, nullptr);
    using namespace print_fixture;
    // A single catalog position whose one part carries a discount group and a producer.
    document->Project().AddPosition(
        catalog(1, 2, {text("Dimmer, 5010")}, {part("5010", "Dimmer-Einsatz", 48.50, 1, "20", "LUMENTRA")})
            .container());
    renumber(document->Project());
    const QStringList pages = printedPages(2, QStringLiteral("Materialliste-Rabattgruppe"));
    ASSERT_FALSE(pages.isEmpty());
    // The part's line, not the price-group sums at the end.
    const QStringList lines = pages.join(u'\n').split(u'\n');
    const auto line = std::find_if(lines.begin(), lines.end(), [](const QString &l) { return l.contains(u"Dimmer-Einsatz"); });
    ASSERT_NE(line, lines.end());
    // Producer and discount group appear side by side on the part's own line, producer first.
    EXPECT_TRUE(line->contains(u"LUMENTRA 20")) << line->toStdString();
}

// The program prints through the one printer construction: set up for a PDF
// file, its printer lays pages out at the resolution of platform::NewPrinter(),
// the device's own. A printer at the screen's resolution rounds an 8-point
// font to 8.25 points, and a word that fits its column on paper prints "###".
TEST_F(Printing, TheProgramsPrinterLaysPagesOutAtTheResolutionOfTheOnePrinterConstruction)
{
    QPrinter &printer = t.app->Printer();
    // Both printers get the same PDF setup, so any difference in resolution can only come from how
    // they were constructed.
    pdfPrinter(printer, pdfPath(QStringLiteral("programm")));
    const std::unique_ptr<QPrinter> reference = platform::NewPrinter();
    pdfPrinter(*reference, pdfPath(QStringLiteral("referenz")));
    EXPECT_EQ(printer.resolution(), reference->resolution());
    EXPECT_EQ(printer.logicalDpiX(), reference->logicalDpiX());
    EXPECT_EQ(printer.logicalDpiY(), reference->logicalDpiY());
    // The expected vertical logical resolution is 1200 dpi.
    EXPECT_EQ(printer.logicalDpiY(), 1200);
}

// The demo catalog's socket insert, whose name is one word of 25 characters
// before "16 A", fits the material list's description on the program's own
// printer, which lays pages out at its resolution, not the screen's.
TEST_F(Printing, TheMaterialListPrintsTheDemoCatalogsNamesWholeOnTheProgramsPrinter)
{
    ASSERT_NE(document, nullptr);
    using namespace print_fixture;
    document->Project().AddPosition(
        catalog(1, 4, {text("Steckdose SCHUKO, LX 1520")},
                {part("LX 1520", "SCHUKO-Steckdosen-Einsatz 16 A", 6.30, 1, "10", "LUMENTRA")})
            .container());
    renumber(document->Project());
    const QStringList pages = printedPages(2, QStringLiteral("Materialliste-Steckdosen-Einsatz"));
    ASSERT_FALSE(pages.isEmpty());
    const QString text = pages.join(u'\n');
    // The part's name must appear whole, and no overflow marker may appear anywhere in the text.
    EXPECT_TRUE(text.contains(u"SCHUKO-Steckdosen-Einsatz")) << text.toStdString();
    EXPECT_FALSE(text.contains(u"###")) << text.toStdString();
}

TEST_F(Printing, AFormWithoutItsFileEndsTheJobWithAMessage)
{
    ASSERT_NE(document, nullptr);
    FormEntry entry = form(0);
    // Points the entry at a form file that does not exist; Prepare must fail with exactly one
    // prompt that names the file.
    entry.TemplateIniPath = QStringLiteral("Fehlt.tp1");
    CPrintJob job(CProjectDocTemplate::PrintServices(*t.app), *document);
    EXPECT_FALSE(job.Prepare(entry, QString(), false));
    ASSERT_EQ(t.prompt.texts.size(), 1);
    EXPECT_TRUE(t.prompt.texts[0].contains(u"Fehlt.tp1"));
    QPrinter &printer = t.app->Printer();
    pdfPrinter(printer, pdfPath(QStringLiteral("fehlt")));
    // PrintTo after a failed Prepare returns false and creates no PDF file.
    EXPECT_FALSE(job.PrintTo(printer));
    EXPECT_FALSE(QFile::exists(pdfPath(QStringLiteral("fehlt"))));
}

// A damaged position and a selling-price level out of range, each told once per job.
TEST_F(Printing, FaultsOfTheProjectAreToldOnceAndTheRestPrints)
{
    ASSERT_NE(document, nullptr);
    growProject();
    CProjectData &project = document->Project();
    CByteBuffer damaged;
    damaged.Set("\x03\x00\x00\x00\x02", 5);
    // The buffer is inserted as position 1 and an out-of-range price level is set, so both faults
    // occur in one job.
    ASSERT_TRUE(project.InsertPosition(1, damaged));
    project.PriceLevel = 7;
    const FormEntry offer = form(0);
    // Confirms the premise that form 0 uses the selling-price mode.
    ASSERT_EQ(offer.PriceMode & PRICEMODE_SELLING, PRICEMODE_SELLING);

    CPrintJob job(CProjectDocTemplate::PrintServices(*t.app), *document);
    ASSERT_TRUE(job.Prepare(offer, QStringLiteral("14.12.2026"), false));
    QPrinter &printer = t.app->Printer();
    const QString pdf = pdfPath(QStringLiteral("beschaedigt"));
    pdfPrinter(printer, pdf);
    ASSERT_TRUE(job.PrintTo(printer));
    // Each fault gives exactly one prompt across the whole job, in this order.
    EXPECT_EQ(t.prompt.texts, QStringList({"Programmfehler: Datei:VarnexExeDoc, Zeile:2083",
                                           "Programmfehler: Datei:VarnexExeDoc, Zeile:52"}));
    const QString text = run(QStringLiteral("pdftotext"), {"-layout", pdf, "-"});
    // The damaged position prints an error text in its place, and the sum of the last floor still
    // prints.
    EXPECT_TRUE(text.contains(u"Fehler"));
    EXPECT_TRUE(text.contains(u"Summe Garage"));
    EXPECT_EQ(pdfPages(pdf), job.PageCount());
    keepPictures(pdf, QStringLiteral("beschaedigt"));
}

TEST_F(Printing, ARangeAfterTheLastPageIsToldAndPrintsNothing)
{
    ASSERT_NE(document, nullptr);
    CPrintJob job(CProjectDocTemplate::PrintServices(*t.app), *document);
    ASSERT_TRUE(job.Prepare(form(0), QString(), false));
    QPrinter &printer = t.app->Printer();
    const QString pdf = pdfPath(QStringLiteral("bereich"));
    pdfPrinter(printer, pdf);
    // Asks for pages 5 and 6 of a job that has fewer than five pages.
    printer.setFromTo(5, 6);
    EXPECT_FALSE(job.PrintTo(printer));
    ASSERT_LT(job.PageCount(), 5);
    // The message names the job's last page number; nothing is printed and no file appears.
    EXPECT_EQ(t.prompt.texts, QStringList{platform::sformat(u"Der gewaehlte Seitenbereich liegt hinter der letzten "
                                                            u"Seite (Seite %d). Es wurde nichts gedruckt.",
                                                            job.PageCount())});
    EXPECT_FALSE(QFile::exists(pdf));
}

// What the print dialog offered when it opened, and the pages the job printed.
struct PrintDialogRun
{
    bool allPages = false;
    int pages = -1;
};

// Each print job starts with all pages: a range chosen for one job is not
// offered again to the next, whatever its form.
TEST_F(Printing, EveryPrintJobStartsWithAllPages)
{
    ASSERT_NE(document, nullptr);
    // Four rounds of growth make the offer long enough for a range of pages 3 and 4, and longer
    // than four pages in total.
    for (int i = 0; i < 4; ++i)
        growProject();
    QPrinter &printer = t.app->Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    // `form`: the index in the form choice; `from`, `to`: the range to
    // choose in the print dialog, 0 for all pages.
    const auto print = [&](int form, int from, int to, const QString &name) {
        PrintDialogRun run;
        printer.setOutputFileName(pdfPath(name));
        // Nested single-shot timers drive the two modal dialogs. The first picks the form in the
        // form choice and accepts it. The second is queued before that accept, so it can act on
        // the print dialog that follows.
        QTimer::singleShot(0, [&run, form, from, to] {
            auto *choice = qobject_cast<CDlgTemplateSelect *>(QApplication::activeModalWidget());
            ASSERT_NE(choice, nullptr);
            qobject_cast<QComboBox *>(platform::findControl(choice, varnexexe::IDC_TEMPLATE))->setCurrentIndex(form);
            QTimer::singleShot(0, [&run, from, to] {
                auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                auto *all = dialog->findChild<QRadioButton *>(QStringLiteral("printAll"));
                ASSERT_NE(all, nullptr);
                // Records whether "All pages" was preset before anything changes; that preset is
                // what the test checks.
                run.allPages = all->isChecked();
                if (from > 0) {
                    dialog->findChild<QRadioButton *>(QStringLiteral("printRange"))->setChecked(true);
                    dialog->findChild<QSpinBox *>(QStringLiteral("to"))->setValue(to);
                    dialog->findChild<QSpinBox *>(QStringLiteral("from"))->setValue(from);
                }
                dialog->accept();
            });
            choice->accept();
        });
        t.app->MainFrame()->OnCommand(varnexexe::ID_FILE_PRINT);
        // Pending events are processed before the page count of the written file is read.
        QApplication::processEvents();
        run.pages = pdfPages(pdfPath(name));
        return run;
    };
    // The first run chooses pages 3 to 4 of the offer and expects a two-page file.
    const PrintDialogRun first = print(0, 3, 4, QStringLiteral("seiten-3-4"));
    EXPECT_TRUE(first.allPages);
    ASSERT_EQ(first.pages, 2);
    // The later runs choose no range, and each dialog must still open on "All pages", for the same
    // form and for another.
    for (int form : {0, 2}) {
        const PrintDialogRun next = print(form, 0, 0, QStringLiteral("danach-%1").arg(form));
        EXPECT_TRUE(next.allPages) << form;
        EXPECT_GE(next.pages, 1) << form;
        EXPECT_TRUE(t.prompt.texts.isEmpty()) << t.prompt.texts.join(u'|').toStdString();
    }
    // Only a full print of the offer exceeds four pages, which shows the earlier range was not
    // reused.
    EXPECT_GT(pdfPages(pdfPath(QStringLiteral("danach-0"))), 4);
}

TEST_F(Printing, ThePreviewShowsThePagesWithGermanButtons)
{
    ASSERT_NE(document, nullptr);
    growProject();
    CPrintJob job(CProjectDocTemplate::PrintServices(*t.app), *document);
    ASSERT_TRUE(job.Prepare(form(0), QStringLiteral("14.12.2026"), false));
    // The preview translates its button keys through the application's DlgPrintPreview section.
    CPreviewViewVx preview(job, t.app->Printer(), [this](const QString &key) {
        return t.app->Translate(key, QStringLiteral("DlgPrintPreview"));
    });
    preview.show();
    QApplication::processEvents();
    // The grown sample fills three pages of the offer.
    ASSERT_EQ(job.PageCount(), 3);
    EXPECT_EQ(preview.Preview()->pageCount(), job.PageCount());
    EXPECT_EQ(preview.Action(CPreviewViewVx::IdPrint)->text(), u"Drucken...");
    EXPECT_EQ(preview.Action(CPreviewViewVx::IdNumPageChange)->text(), u"Zwei Seiten");
    EXPECT_EQ(preview.StatusText(), u"Seite 1");
    // Switching to two pages flips the button text and widens the status text to a page range.
    preview.Action(CPreviewViewVx::IdNumPageChange)->trigger();
    EXPECT_EQ(preview.Action(CPreviewViewVx::IdNumPageChange)->text(), u"Eine Seite");
    EXPECT_EQ(preview.StatusText(), u"Seiten 1-2");
    preview.Action(CPreviewViewVx::IdNextPage)->trigger();
    EXPECT_EQ(preview.Preview()->currentPage(), 2);
    // The status line and the buttons follow the page: the second page
    // shows with the third.
    EXPECT_TRUE(preview.Action(CPreviewViewVx::IdPrevPage)->isEnabled());
    EXPECT_TRUE(preview.Action(CPreviewViewVx::IdNextPage)->isEnabled());
    EXPECT_EQ(preview.findChild<QLabel *>()->text(), u"Seiten 2-3");
    const QString folder = qEnvironmentVariable("VARNEX_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        preview.grab().save(folder + QStringLiteral("/preview.png"));
}

TEST_F(Printing, ThePreviewDrawsThinLinesAtItsDefaultZoom)
{
    ASSERT_NE(document, nullptr);
    // Every position underlined over 80 mm by a line one printer pixel thin.
    FormLayout lined = layout_fixture::basicForm();
    lined.Rows[1].Lines = {layout_fixture::rule(0, 2, 60, 1)};
    ASSERT_TRUE(FormFile::Save(t.app->Context().GetFormFilePath(QStringLiteral("Linien.tp1")), lined));
    FormEntry entry = form(0);
    entry.TemplateIniPath = QStringLiteral("Linien.tp1");
    CPrintJob job(CProjectDocTemplate::PrintServices(*t.app), *document);
    ASSERT_TRUE(job.Prepare(entry, QString(), false));
    QPrinter &printer = t.app->Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    CPreviewViewVx preview(job, printer, [](const QString &key) { return key; });
    preview.show();
    QApplication::processEvents();
    QPrintPreviewWidget &view = *preview.Preview();
    // The line check is meant for a zoom below 1, which the default zoom must be.
    ASSERT_LT(view.zoomFactor(), 1.0);
    const QImage page = view.grab().toImage();
    // Expected on-screen length of an 80 mm line: millimetres to inches, times the view's dpi,
    // times the zoom. At 96 dpi and zoom 0.5 this is about 151 pixels, so runs of at least 120
    // pixels (80 percent) count.
    const double lineLength = 80 / 25.4 * view.logicalDpiX() * view.zoomFactor();
    // At least five rows must show a whole line with light pixels on both sides.
    EXPECT_GE(rowsWithLine(page, int(lineLength * 0.8)), 5) << lineLength;
    const QString folder = qEnvironmentVariable("VARNEX_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        page.save(folder + QStringLiteral("/preview-lines.png"));
}

TEST_F(Printing, ThePreviewCommandAsksForTheFormFirst)
{
    ASSERT_NE(document, nullptr);
    // Cancelling the form choice opens no preview.
    QStringList seen;
    // The timer fires while the form choice is modal; rejecting it must end the command without
    // opening a preview.
    QTimer::singleShot(0, [&seen] {
        auto *choice = qobject_cast<CDlgTemplateSelect *>(QApplication::activeModalWidget());
        ASSERT_NE(choice, nullptr);
        seen << choice->windowTitle();
        choice->reject();
    });
    t.app->MainFrame()->OnCommand(varnexexe::ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(seen, QStringList{"Formular auswaehlen"});

    // "Drucken" in the form choice, then the preview with the pages.
    int pages = 0;
    // Accepting the form choice makes the preview the next modal widget; its page count is read
    // before it closes itself.
    QTimer::singleShot(0, [&pages] {
        auto *choice = qobject_cast<CDlgTemplateSelect *>(QApplication::activeModalWidget());
        ASSERT_NE(choice, nullptr);
        QTimer::singleShot(0, [&pages] {
            auto *preview = qobject_cast<CPreviewViewVx *>(QApplication::activeModalWidget());
            ASSERT_NE(preview, nullptr);
            pages = preview->Preview()->pageCount();
            preview->Action(CPreviewViewVx::IdClose)->trigger();
        });
        choice->accept();
    });
    t.app->MainFrame()->OnCommand(varnexexe::ID_FILE_PRINT_PREVIEW);
    EXPECT_GE(pages, 1);
    EXPECT_TRUE(t.prompt.texts.isEmpty()) << t.prompt.texts.join(u'|').toStdString();
}

TEST_F(Printing, BothPrintCommandsAskForTheForm)
{
    ASSERT_NE(document, nullptr);
    for (int command : {varnexexe::ID_FILE_PRINT, varnexexe::ID_FILE_PRINT_DIRECT}) {
        QStringList seen;
        QTimer::singleShot(0, [&seen] {
            // The check is conditional, so a command that opens no form choice leaves seen empty
            // and fails the comparison instead of crashing.
            if (auto *choice = qobject_cast<CDlgTemplateSelect *>(QApplication::activeModalWidget())) {
                seen << choice->windowTitle();
                choice->reject();
            }
        });
        t.app->MainFrame()->OnCommand(command);
        QApplication::processEvents();
        EXPECT_EQ(seen, QStringList{"Formular auswaehlen"}) << command;
    }
    // The preview command's prompt and tool tip come from the default strings.
    EXPECT_EQ(t.app->MainFrame()->GetMessageString(varnexexe::ID_FILE_PRINT_PREVIEW), u"Zeigt ganze Seiten an.");
    EXPECT_EQ(t.app->MainFrame()->GetToolTipText(varnexexe::ID_FILE_PRINT_PREVIEW), u"Seitenansicht");
}

TEST_F(Printing, WithoutATranslationThePreviewButtonsShowTheirKeys)
{
    ASSERT_NE(document, nullptr);
    CPrintJob job(CProjectDocTemplate::PrintServices(*t.app), *document);
    ASSERT_TRUE(job.Prepare(form(0), QString(), false));
    // An identity translator shows that, without a translation, each button's text is its key.
    CPreviewViewVx preview(job, t.app->Printer(), [](const QString &key) { return key; });
    QStringList texts;
    for (int id : {CPreviewViewVx::IdPrint, CPreviewViewVx::IdNextPage, CPreviewViewVx::IdPrevPage,
                   CPreviewViewVx::IdNumPageChange, CPreviewViewVx::IdZoomIn, CPreviewViewVx::IdZoomOut,
                   CPreviewViewVx::IdClose})
        texts << preview.Action(id)->text();
    EXPECT_EQ(texts, (QStringList{"PRINT", "NEXT", "PREV", "TWOPAGE", "ZOOMIN", "ZOOMOUT", "CLOSE"}));
}

TEST_F(Printing, TheSinglePartsCommandListsTheMergedParts)
{
    ASSERT_NE(document, nullptr);
    // List-price mode is set on the document before the dialog is opened.
    document->PriceMode = PRICEMODE_LIST;
    QStringList rows;
    QTimer::singleShot(0, [&rows] {
        auto *dialog = qobject_cast<CDlgUnits *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        const auto *list = dialog->findChild<CColorListCtrl *>();
        for (int r = 0; r < list->GetItemCount(); ++r) {
            QStringList fields;
            // The first five columns of each row are joined with "|" for comparison.
            for (int c = 0; c < 5; ++c)
                fields << list->GetItemText(r, c);
            rows << fields.join(u'|');
        }
        const QString folder = qEnvironmentVariable("VARNEX_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            dialog->grab().save(folder + QStringLiteral("/units.png"));
        dialog->reject();
    });
    // Runs the command through the document's command table; the queued timer reads the rows and
    // then rejects the dialog.
    ASSERT_TRUE(document->Commands().run(varnexexe::ID_VIEW_SINGLE_PARTS));
    // Rahmen 1-fach: 6 in the ground floor, 3 + 2 upstairs.
    EXPECT_TRUE(rows.contains(u"11|1011|Rahmen 1-fach|Varnex VX1|3.10")) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows.contains(u"2|3050|Bewegungsmelder 180°|Varnex VX1|64.90"));
}

}  // namespace

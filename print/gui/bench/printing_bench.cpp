// Printing a project of free positions under titles through a three-column
// form: the page layout alone on the recording canvas for 1,000 to 10,000
// positions (the per-position figures must stay flat: the layout is linear),
// and the layout with every page drawn into a PDF file for 5,000 positions
// (pages per second).
#include "print/gui/paintercanvas.h"
#include "print/pagelayout.h"
#include "print/printdatabuilder.h"
#include "print/recordingcanvas.h"
#include "print/testing/layoutfixture.h"
#include "print/testing/printfixture.h"

#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace print_fixture;

namespace {

// Members are initialised in declaration order, so `replacer` and `builder` get `project` and
// `settings` already built, and `page` gets `form` and `files.folder()` already in place; `form`
// is only filled by `files.load` in the constructor, before any layout runs.
struct BenchRun
{
    explicit BenchRun(int positions)
    {
        for (int i = 0; i < positions; ++i) {
            // Position 0 and every 40th after it is a title, so each room holds one title and 39
            // free positions, with amounts cycling from 1 to 7.
            if (i % 40 == 0)
                project.AddPosition(title(QStringLiteral("Raum %1").arg(i / 40)).container());
            else
                project.AddPosition(freePosition(QStringLiteral("Steckdose SCHUKO unter Putz, reinweiss, mit "
                                                                "Klappdeckel fuer Feuchtraum, Raum %1")
                                                     .arg(i / 40),
                                                 1 + i % 7, QStringLiteral("Stk."), 8.5)
                                        .container());
        }
        renumber(project);
        FormLayout layout = layout_fixture::basicForm(2700);
        layout.Site2Objects = {layout_fixture::textObject(FormRect{100, 20, 900, 60}, "Seite #PAGE_NR# von #PAGE_COUNT#")};
        // A form that fails to load would leave nothing to measure, so the benchmark stops rather
        // than timing an empty layout.
        if (!files.load(layout, form))
            std::abort();
        page.Data().Form.PriceMode = PRICEMODE_SELLING;
        page.Data().Form.EndNetto = 1;
    }

    Settings settings;
    CProjectData project;
    CPlaceholderReplacer replacer{project, settings.prices, settings.general};
    CPrintDataBuilder builder{project, settings.prices, settings.general};
    layout_fixture::FormFiles files;
    CFormTemplate form;
    CPageLayout page{form, replacer, files.folder()};
};

void Layout(benchmark::State &state)
{
    // The project and form are built outside the timed loop, so the timings cover only `Begin`.
    BenchRun run(int(state.range(0)));
    CRecordingCanvas canvas(600);
    for (auto _ : state)
        if (!run.page.Begin(canvas, run.builder, 19))
            state.SkipWithError("layout failed");
    // The page count is the one from the last layout run.
    state.counters["pages"] = run.page.PageCount();
    // Counting positions per iteration makes the per-position rate comparable between 1,000 and
    // 10,000 positions.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
// `oN` fits a linear curve to the timings of the two sizes.
BENCHMARK(Layout)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void PrintToPdf(benchmark::State &state)
{
    BenchRun run(int(state.range(0)));
    QTemporaryDir dir;
    std::int64_t pages = 0;
    for (auto _ : state) {
        // Each iteration writes a new writer to the same file, replacing the previous one.
        QPdfWriter pdf(dir.filePath("bench.pdf"));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setResolution(600);
        // The canvas takes the writer's logical resolution, 600 here, so fonts are measured at the
        // resolution the pages are drawn at.
        CPainterCanvas canvas(pdf, pdf.logicalDpiX(), pdf.logicalDpiY());
        // The layout runs before any painter exists on the writer.
        if (!run.page.Begin(canvas, run.builder, 19)) {
            state.SkipWithError("layout failed");
            break;
        }
        // `SetPainter` reselects the canvas's current font on the new painter.
        QPainter painter(&pdf);
        canvas.SetPainter(&painter);
        for (int p = 1; p <= run.page.PageCount(); ++p) {
            // The writer already holds one page, so a new page is added only before page 2 and
            // after.
            if (p > 1)
                pdf.newPage();
            run.page.PrintPage(canvas, p);
        }
        // The painter is detached before it ends, so the canvas keeps no pointer to a finished
        // painter.
        canvas.SetPainter(nullptr);
        painter.end();
        pages += run.page.PageCount();
    }
    // `kIsRate` divides the page total by the elapsed time, giving pages per second.
    state.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
}
// One iteration only: one run of 5,000 positions is measured.
BENCHMARK(PrintToPdf)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv)
{
    // The offscreen platform has to be set before `QGuiApplication` starts, so that fonts and PDF
    // output work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

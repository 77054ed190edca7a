// Refilling the positions list of a project window of 1,024, 4,096 and
// 16,384 positions, with no position marked and with every position marked:
// the refill selects the rows of the marked positions again. The project is
// what a room list import gives: a title per room (with a blank row before
// it, which breaks the runs of marked rows), three combinations of four text
// rows each and a free position. Both must grow linearly with the project,
// and the marks must cost no more than a little.
#include "apps/varnexexe/programdialogs.h"
#include "core/gui/varnexexeapp.h"
#include "core/gui/varnexexedoc.h"
#include "platform/testing/benchfigures.h"
#include "print/testing/printfixture.h"
#include "window/gui/projectdoctemplate.h"
#include "window/gui/varnexexeview.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace print_fixture;

void addRooms(CProjectData &project, int positions)
{
    const QList<PositionText> switchTexts = {
        text(QStringLiteral("Kombination 1-fach senkrecht"), QString(), QStringLiteral("Linea"), QStringLiteral("reinweiss")),
        text(QStringLiteral("Rahmen 1-fach senkrecht (LN 1801 WS)"), QString(), QStringLiteral("Linea"),
             QStringLiteral("reinweiss")),
        text(QStringLiteral("1) Ausschalter (LX 1001, LN 1101 WS)")),
        text(QStringLiteral("   Einbautiefe 32 mm, passend fuer Standard-Geraetedosen"))};
    const QList<PositionUnit> switchParts = {part(QStringLiteral("LN 1801 WS"), QStringLiteral("Rahmen 1-fach"), 4.10),
                                             part(QStringLiteral("LX 1001"), QStringLiteral("Ausschalter"), 6.80),
                                             part(QStringLiteral("LN 1101 WS"), QStringLiteral("Wippe"), 4.30)};
    for (int i = 0; i < positions; ++i) {
        const int room = i / 5;
        if (i % 5 == 0)
            project.AddPosition(title(QStringLiteral("Wohnzimmer %1").arg(room + 1, 3, 10, QLatin1Char('0'))).container());
        else if (i % 5 == 4)
            project.AddPosition(freePosition(QStringLiteral("Leuchtenanschluss"), 1 + room % 3, QStringLiteral("Stk."), 25.0)
                                    .container());
        else
            project.AddPosition(catalog(1, 1 + i % 7, switchTexts, switchParts).container());
    }
    renumber(project);
}

// The list is drawn by Qt, offscreen: one application for every run.
QApplication &application()
{
    static int argc = 1;
    static char name[] = "bench_projectwindow";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// One project window of the program as its document template makes it, shown
// at a usual size; no plug-in is loaded, the refill reads only the project.
class ProjectWindow
{
public:
    ProjectWindow(int positions, bool marked)
    {
        m_app.SetDialogs(&m_dialogs);
        m_document = dynamic_cast<CVarnexExeDoc *>(m_template.CreateNewDocument());
        m_frame.reset(m_template.CreateNewFrame(m_document));
        m_view = dynamic_cast<CVarnexExeView *>(m_document->GetViews().front());
        m_document->PriceMode = PRICEMODE_LIST;
        CProjectData &project = m_document->Project();
        addRooms(project, positions);
        for (qsizetype i = 0; i < project.GetPositionCount(); ++i)
            project.SetMarked(std::uint32_t(i), marked);
        m_frame->resize(1200, 800);
        m_frame->show();
        m_view->OnInitialUpdate();
    }
    ~ProjectWindow()
    {
        m_frame.reset();
        delete m_document;
    }

    CVarnexExeView &View() const { return *m_view; }

private:
    QApplication &m_qt = application();
    QTemporaryDir m_folder;
    CVarnexExeApp m_app{m_folder.filePath(QStringLiteral("VarnexExe"))};
    CProgramDialogs m_dialogs{m_app};
    CProjectDocTemplate m_template{m_app, {}};
    CVarnexExeDoc *m_document = nullptr;
    std::unique_ptr<QMdiSubWindow> m_frame;
    CVarnexExeView *m_view = nullptr;
};

void Refill(benchmark::State &state, bool marked)
{
    ProjectWindow window(int(state.range(0)), marked);
    const QList<int> before = window.View().GetSelectedRows();
    for (auto _ : state)
        window.View().FillPositionList();
    if (window.View().GetSelectedRows() != before)
        state.SkipWithError("the refill lost marks");
    state.counters["selected rows"] = double(before.size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// The median of a few runs, each of a few refills of the largest window:
// the figures compare runs, and a busy machine slows some of them.
BENCHMARK_CAPTURE(Refill, none_marked, false)
    ->Arg(1024)->Arg(4096)->Arg(16384)->MinTime(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Refill, all_marked, true)
    ->Arg(1024)->Arg(4096)->Arg(16384)->MinTime(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

namespace {

// 16 times the positions may cost about 16 times the time (a larger list
// gets less from the processor's caches; a cost that grew with the square
// would give 256), and the marks little more than none.
const bench_figures::Printer figures([](const bench_figures::Results &results) {
    const auto time = [&results](const std::string &marks, int positions) {
        const std::string name = "Refill/" + marks + "/" + std::to_string(positions) + "/";
        for (const auto &[run, result] : results)
            if (run.starts_with(name))
                return result.realTime;
        return 0.0;
    };
    for (const std::string marks : {"none_marked", "all_marked"}) {
        const double small = time(marks, 1024);
        const double large = time(marks, 16384);
        if (small > 0 && large > 0) {
            const std::string what = "project window refill, " + marks + ", 16,384 / 1,024 positions";
            bench_figures::printFigure(what.c_str(), large / small, 24.0);
        }
    }
    const double none = time("none_marked", 16384);
    const double all = time("all_marked", 16384);
    if (none > 0 && all > 0)
        bench_figures::printFigure("project window refill of 16,384 positions, all marked / none marked", all / none,
                                   1.25);
});

}  // namespace

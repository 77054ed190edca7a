// The configurator on the demo catalog and on one 20 times its size: the
// time from opening the main dialog to its first paint, and per device
// placed in an insert (check, texts, prices and the repaint, as after the
// device dialog). The counter "decodes" shows the frame pictures are decoded
// once per picture, not per repaint.
#include "catalog-plugin/gui/dlgsubkombination.h"
#include "catalog-plugin/gui/dlgvxmain.h"
#include "catalog-plugin/gui/varnexapp.h"

#include "catalog-plugin/testing/benchcatalogs.h"

#include <QApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <map>
#include <string>

namespace {

// A host that answers only the settings the plug-in reads at start.
std::intptr_t callFunction(std::intptr_t, std::intptr_t, std::intptr_t function, std::intptr_t a, std::intptr_t b,
                           std::intptr_t, std::intptr_t)
{
    if (function != std::intptr_t(HostCommand::Translate))
        return -1;
    static std::map<std::u16string, std::u16string> answers;
    const std::u16string text = reinterpret_cast<const char16_t *>(a);
    const std::u16string section = b ? reinterpret_cast<const char16_t *>(b) : u"";
    std::u16string &answer = answers[section + u'|' + text];
    answer = section != u"%%%settings" ? text : text == u"%language_sign" ? u"de" : u"Varnex";
    return std::intptr_t(answer.c_str());
}

std::intptr_t registerFunction(std::intptr_t, std::intptr_t, std::intptr_t, PlugInFunction)
{
    return 0;
}

const HostFunctionTable kHost{&registerFunction, &callFunction};

// The plug-in started on a benchmark catalog with the installation's settings.
struct PlugIn
{
    explicit PlugIn(int size)
    {
        const QString folder = benchcatalogs::catalogs().folder(size);
        QFile::remove(folder + QStringLiteral("Varnex.ini"));
        QFile::copy(QStringLiteral(VARNEX_SOURCE_DIR "/data/PlugIns/Varnex.ini"), folder + QStringLiteral("Varnex.ini"));
        app.InitInstance(folder + QStringLiteral("Varnex.so"));
        app.LoadPlugIn(&kHost);
        app.exe.mode = 1;
    }
    varnex::CVarnexApp app;
};

void BM_FirstPaint(benchmark::State &state)
{
    PlugIn plugIn(int(state.range(0)));
    for (auto _ : state) {
        varnex::CDlgVxMain dialog(plugIn.app);
        dialog.show();
        benchmark::DoNotOptimize(dialog.grab());
    }
    state.counters["decodes"] = double(plugIn.app.pictures.DecodeCount());
}

void BM_PlaceDevice(benchmark::State &state)
{
    PlugIn plugIn(int(state.range(0)));
    varnex::CDlgVxMain dialog(plugIn.app);
    dialog.show();
    varnex::CDlgSubKombination &page = dialog.Configurator();
    const std::uint32_t devices[] = {1001, 1030, 1002, 1003};
    std::size_t next = 0;
    for (auto _ : state) {
        page.Kombination().Segment(1).deviceId = devices[next++ % std::size(devices)];
        page.Refresh();
        page.repaint();
    }
    state.counters["decodes"] = double(plugIn.app.pictures.DecodeCount());
}

}  // namespace

BENCHMARK(BM_FirstPaint)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaceDevice)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    // As the shared benchmark main: freed memory stays in the process.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, -1);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

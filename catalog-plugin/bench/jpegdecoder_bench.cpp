// Decoding a 2000 x 1500 picture (4:2:0, quality 85), once of smooth
// gradients like a product photo (/0) and once with a third of noise that
// makes the Huffman decoding dominate (/1): ours against
// libjpeg-turbo's fast integer decoding without fancy upsampling into BGR
// bottom-up rows, once as plain C code (libjpeg, JSIMD_FORCENONE=1) and once
// with its SIMD code (TurboJPEG, which carries its own copy of the codec and
// chooses its code at its own first call). The figures at the end: our time
// over theirs.
#include "catalog-plugin/jpegdecoder.h"
#include "catalog-plugin/testing/jpegdecoder_reference.h"

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

using namespace jpegreference;

namespace {

struct Fixture
{
    Bytes jpeg;
    Bytes reference;  // libjpeg-turbo's plain C pixels
    int width = 0;
    int height = 0;
};

Fixture makeFixture(bool noisy)
{
    Fixture f;
    EncodeOptions o;
    o.width = 2000;
    o.height = 1500;
    o.quality = 85;
    o.sampling = Sampling::S420;
    Bytes pixels;
    if (noisy) {
        pixels = testPicture(o.width, o.height, 3);
    } else {
        for (int y = 0; y < o.height; ++y) {
            for (int x = 0; x < o.width; ++x) {
                pixels.push_back(uint8_t(x * 255 / o.width));
                pixels.push_back(uint8_t((x + y) / 14));
                pixels.push_back(uint8_t(y * 255 / o.height));
            }
        }
    }
    f.jpeg = encode(o, pixels);
    decodeBgrBottomUp(f.jpeg, f.width, f.height, f.reference);
    return f;
}

const Fixture &fixture(int64_t kind)
{
    static const Fixture fixtures[2] = {makeFixture(false), makeFixture(true)};
    return fixtures[kind];
}

bool decodeOurs(const Bytes &jpeg, Bytes &bitmap)
{
    CJpegDecoder decoder;
    int width, height;
    size_t headerSize;
    if (!decoder.ReadHeader(jpeg.data(), jpeg.size(), width, height, headerSize))
        return false;
    bitmap.resize(CJpegDecoder::BitmapSize(width, height));
    return decoder.Decode(jpeg.data() + headerSize, bitmap.data(), bitmap.size());
}

void Ours(benchmark::State &state)
{
    const Fixture &f = fixture(state.range(0));
    Bytes bitmap;
    for (auto _ : state) {
        decodeOurs(f.jpeg, bitmap);
        benchmark::DoNotOptimize(bitmap.data());
    }
}

void LibjpegTurboPlainC(benchmark::State &state)
{
    const Fixture &f = fixture(state.range(0));
    Bytes out;
    int width, height;
    for (auto _ : state) {
        decodeBgrBottomUp(f.jpeg, width, height, out);
        benchmark::DoNotOptimize(out.data());
    }
}

bool decodeTurbo(tjhandle handle, const Fixture &f, Bytes &out)
{
    const int pitch = (f.width * 3 + 3) / 4 * 4;
    out.resize(size_t(pitch) * size_t(f.height));
    return tjDecompress2(handle, f.jpeg.data(), static_cast<unsigned long>(f.jpeg.size()), out.data(), f.width, pitch,
                         f.height, TJPF_BGR, TJFLAG_FASTDCT | TJFLAG_FASTUPSAMPLE | TJFLAG_BOTTOMUP)
        == 0;
}

void LibjpegTurboSimd(benchmark::State &state)
{
    const Fixture &f = fixture(state.range(0));
    tjhandle handle = tjInitDecompress();
    Bytes out;
    for (auto _ : state) {
        decodeTurbo(handle, f, out);
        benchmark::DoNotOptimize(out.data());
    }
    tjDestroy(handle);
}

BENCHMARK(Ours)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LibjpegTurboPlainC)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LibjpegTurboSimd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

class TimeCollector : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> times;

    // The median with --benchmark_repetitions, else the one run.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                times[run.run_name.str()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // libjpeg makes its choice of plain C code here, at its first call.
    for (int kind = 0; kind < 2; ++kind) {
        const Fixture &f = fixture(kind);
        Bytes bitmap;
        if (!decodeOurs(f.jpeg, bitmap) || Bytes(bitmap.begin() + 40, bitmap.end()) != f.reference) {
            std::fprintf(stderr, "our pixels differ from libjpeg-turbo's\n");
            return 1;
        }
    }
    // TurboJPEG has not been called yet: without the variable it chooses its
    // SIMD code at this first call and keeps it, although every plain C decode
    // sets the variable again.
    unsetenv("JSIMD_FORCENONE");
    tjhandle handle = tjInitDecompress();
    Bytes out;
    const bool turboDecodes = decodeTurbo(handle, fixture(0), out);
    tjDestroy(handle);
    if (!turboDecodes) {
        std::fprintf(stderr, "TurboJPEG cannot decode the picture\n");
        return 1;
    }

    TimeCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    const auto &t = collector.times;
    for (const char *kind : {"0", "1"}) {
        std::printf("picture /%s: %zu bytes\n", kind, fixture(kind[0] - '0').jpeg.size());
        const std::string ours = std::string("Ours/") + kind;
        for (const char *theirs : {"LibjpegTurboPlainC/", "LibjpegTurboSimd/"}) {
            const std::string name = theirs + std::string(kind);
            if (t.count(ours) && t.count(name))
                std::printf("  ours / %s: %.2f\n", name.c_str(), t.at(ours) / t.at(name));
        }
    }
    return 0;
}

// Our decoder against libjpeg-turbo's fast integer decoding without fancy
// upsampling into BGR bottom-up rows, once as plain C code (libjpeg,
// JSIMD_FORCENONE=1) and once with its SIMD code (TurboJPEG, which carries its
// own copy of the codec and chooses its code at its own first call).
//
// The pictures: smooth gradients like a product photo, a third of noise that
// makes the Huffman decoding dominate, and a rendered photograph (sky, a lit
// sphere, textured ground, sensor grain) compressed as cjpeg does by default
// (4:2:0, standard tables) at three qualities and once at 4:4:4.
//
// The decoders take turns on the same picture, repetition by repetition, so
// that a machine whose speed drifts slows both alike; the figure is the median
// of the per-repetition ratios, our time over theirs.
#include "catalog-plugin/jpegdecoder.h"
#include "catalog-plugin/testing/jpegdecoder_reference.h"

#include <turbojpeg.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace jpegreference;

namespace {

struct Picture
{
    std::string name;
    Bytes jpeg;
    Bytes reference;  // libjpeg-turbo's plain C pixels
    int width = 0;
    int height = 0;
};

Bytes smoothPixels(int width, int height)
{
    Bytes pixels;
    pixels.reserve(size_t(width) * size_t(height) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(uint8_t(x * 255 / width));
            pixels.push_back(uint8_t((x + y) / 14));
            pixels.push_back(uint8_t(y * 255 / height));
        }
    }
    return pixels;
}

uint32_t hash(uint32_t x, uint32_t y, uint32_t seed)
{
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Value noise of a few octaves, 0..1: the texture of grass, bark and gravel.
double texture(double x, double y, uint32_t seed)
{
    double sum = 0, weight = 0, amplitude = 1;
    for (int octave = 0; octave < 5; ++octave) {
        const double fx = std::floor(x), fy = std::floor(y);
        const double tx = x - fx, ty = y - fy;
        const auto corner = [&](int dx, int dy) {
            return double(hash(uint32_t(int64_t(fx) + dx), uint32_t(int64_t(fy) + dy), seed + octave) & 0xFFFF) / 65535.0;
        };
        const double top = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * tx;
        const double bottom = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * tx;
        sum += amplitude * (top + (bottom - top) * ty);
        weight += amplitude;
        amplitude *= 0.55;
        x *= 2.1;
        y *= 2.1;
    }
    return sum / weight;
}

Bytes photoPixels(int width, int height)
{
    Bytes pixels(size_t(width) * size_t(height) * 3);
    const double horizon = height * 0.45;
    const double sphereX = width * 0.6, sphereY = height * 0.5, radius = height * 0.22;
    uint32_t grain = 12345;
    size_t i = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double r, g, b;
            const double dx = (x - sphereX) / radius, dy = (y - sphereY) / radius;
            if (dx * dx + dy * dy < 1) {
                // A matt red ball lit from the upper left.
                const double dz = std::sqrt(1 - dx * dx - dy * dy);
                const double light = std::max(0.0, -0.5 * dx - 0.6 * dy + 0.62 * dz);
                r = 40 + 200 * light;
                g = 15 + 60 * light;
                b = 10 + 40 * light;
            } else if (y < horizon) {
                const double t = y / horizon;
                const double cloud = texture(x / 180.0, y / 90.0, 7);
                r = 90 + 80 * t + 60 * cloud;
                g = 140 + 60 * t + 50 * cloud;
                b = 230 - 20 * t + 20 * cloud;
            } else {
                const double depth = (y - horizon) / (height - horizon);
                const double grass = texture(x / (6 + 40 * (1 - depth)), y / (3 + 20 * (1 - depth)), 3);
                r = 40 + 70 * grass;
                g = 80 + 110 * grass * (0.6 + 0.4 * depth);
                b = 30 + 40 * grass;
            }
            for (double v : {b, g, r}) {
                grain = grain * 1664525u + 1013904223u;
                const double noise = (double(grain >> 24) - 127.5) / 16;
                pixels[i++] = uint8_t(std::clamp(v + noise, 0.0, 255.0));
            }
            std::swap(pixels[i - 3], pixels[i - 1]);  // RGB
        }
    }
    return pixels;
}

Picture makePicture(std::string name, const Bytes &pixels, int width, int height, int quality, Sampling sampling)
{
    Picture p;
    p.name = std::move(name);
    EncodeOptions o;
    o.width = width;
    o.height = height;
    o.quality = quality;
    o.sampling = sampling;
    p.jpeg = encode(o, pixels);
    decodeBgrBottomUp(p.jpeg, p.width, p.height, p.reference);
    return p;
}

std::vector<Picture> makePictures()
{
    std::vector<Picture> pictures;
    pictures.push_back(makePicture("smooth q85", smoothPixels(2000, 1500), 2000, 1500, 85, Sampling::S420));
    pictures.push_back(makePicture("noisy q85", testPicture(2000, 1500, 3), 2000, 1500, 85, Sampling::S420));
    const Bytes photo = photoPixels(2000, 1500);
    for (int quality : {75, 90, 95})
        pictures.push_back(makePicture("photo q" + std::to_string(quality), photo, 2000, 1500, quality, Sampling::S420));
    pictures.push_back(makePicture("photo q90 4:4:4", photo, 2000, 1500, 90, Sampling::S444));
    return pictures;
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

bool decodeTurbo(tjhandle handle, const Picture &p, Bytes &out)
{
    const int pitch = (p.width * 3 + 3) / 4 * 4;
    out.resize(size_t(pitch) * size_t(p.height));
    return tjDecompress2(handle, p.jpeg.data(), static_cast<unsigned long>(p.jpeg.size()), out.data(), p.width, pitch,
                         p.height, TJPF_BGR, TJFLAG_FASTDCT | TJFLAG_FASTUPSAMPLE | TJFLAG_BOTTOMUP)
        == 0;
}

double seconds(const std::function<void()> &decode)
{
    const auto start = std::chrono::steady_clock::now();
    decode();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    int repetitions = 15;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]).rfind("--repetitions=", 0) == 0)
            repetitions = std::max(1, std::atoi(argv[i] + 14));
    }
    // libjpeg makes its choice of plain C code here, at its first call.
    const std::vector<Picture> pictures = makePictures();
    Bytes ours, theirs;
    for (const Picture &p : pictures) {
        if (!decodeOurs(p.jpeg, ours) || Bytes(ours.begin() + 40, ours.end()) != p.reference) {
            std::fprintf(stderr, "%s: our pixels differ from libjpeg-turbo's\n", p.name.c_str());
            return 1;
        }
    }
    // TurboJPEG has not been called yet: without the variable it chooses its
    // SIMD code at this first call and keeps it, although every plain C decode
    // sets the variable again.
    unsetenv("JSIMD_FORCENONE");
    tjhandle handle = tjInitDecompress();
    if (!decodeTurbo(handle, pictures[0], theirs)) {
        std::fprintf(stderr, "TurboJPEG cannot decode the picture\n");
        return 1;
    }

    std::printf("%-18s %10s %9s %9s %12s %11s\n", "picture", "bytes", "ours ms", "plain ms", "ours/plain", "ours/simd");
    double worst = 0;
    for (const Picture &p : pictures) {
        std::vector<double> oursTimes, plainRatios, simdRatios, plainTimes;
        int width, height;
        for (int r = 0; r < repetitions; ++r) {
            const double o = seconds([&] { decodeOurs(p.jpeg, ours); });
            const double plain = seconds([&] { decodeBgrBottomUp(p.jpeg, width, height, theirs); });
            const double simd = seconds([&] { decodeTurbo(handle, p, theirs); });
            oursTimes.push_back(o);
            plainTimes.push_back(plain);
            plainRatios.push_back(o / plain);
            simdRatios.push_back(o / simd);
        }
        const double ratio = median(plainRatios);
        worst = std::max(worst, ratio);
        std::printf("%-18s %10zu %9.2f %9.2f %12.2f %11.2f\n", p.name.c_str(), p.jpeg.size(), median(oursTimes) * 1e3,
                    median(plainTimes) * 1e3, ratio, median(simdRatios));
    }
    tjDestroy(handle);
    std::printf("FIGURE jpeg decoder / libjpeg-turbo plain C, worst picture: %.2f (target <= 1.30)\n", worst);
    return 0;
}

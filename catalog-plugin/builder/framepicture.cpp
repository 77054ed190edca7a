#include "catalog-plugin/builder/framepicture.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include <jpeglib.h>

namespace catalogbuilder {

namespace {

struct Tone
{
    double r = 0, g = 0, b = 0;
};

Tone toShade(Rgb c)
{
    return {double(c.r), double(c.g), double(c.b)};
}

// Lighter (amount > 0) or darker, towards white or black.
Tone shade(Tone c, double amount)
{
    const double target = amount > 0 ? 255.0 : 0.0;
    const double t = std::abs(amount);
    return {c.r + (target - c.r) * t, c.g + (target - c.g) * t, c.b + (target - c.b) * t};
}

struct Box
{
    double x0, y0, x1, y1, radius;

    bool contains(double x, double y) const
    {
        if (x < x0 || x > x1 || y < y0 || y > y1)
            return false;
        const double cx = std::clamp(x, x0 + radius, x1 - radius);
        const double cy = std::clamp(y, y0 + radius, y1 - radius);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    }
    // Distance inward from the nearest straight edge: the bevel's width.
    double depth(double x, double y) const { return std::min({x - x0, y - y0, x1 - x, y1 - y}); }
};

// A raised surface: light falls from the upper left, so the upper and left
// edges are lighter, the lower and right edges darker, the face itself a
// little lighter at the top.
Tone raised(const Box &box, Tone base, double x, double y)
{
    const double bevel = 1.6;
    Tone c = shade(base, 0.08 - 0.16 * (y - box.y0) / (box.y1 - box.y0));
    if (box.depth(x, y) < bevel) {
        // The nearest edge decides, so that a long frame's sides are lit alike from end to end.
        const bool upperLeft = std::min(x - box.x0, y - box.y0) < std::min(box.x1 - x, box.y1 - y);
        c = shade(c, upperLeft ? 0.35 : -0.3);
    }
    return c;
}

// The colour of one point of the picture; nullopt where the background shows.
std::optional<Tone> pointColour(double x, double y, std::optional<Tone> frame, Tone insert, double corner)
{
    const double s = kPictureSize;
    const Box outer{3.5, 3.5, s - 4.5, s - 4.5, corner};
    const Box plate = frame ? Box{13.5, 13.5, s - 14.5, s - 14.5, corner / 3.0}
                            : Box{9.5, 9.5, s - 10.5, s - 10.5, corner / 2.0};
    const Box opening{plate.x0 - 1.2, plate.y0 - 1.2, plate.x1 + 1.2, plate.y1 + 1.2, plate.radius + 1.2};
    if (plate.contains(x, y)) {
        Tone c = raised(plate, insert, x, y);
        // The rocker's pivot line across the middle.
        const double middle = (plate.y0 + plate.y1) / 2.0;
        if (std::abs(y - middle) < 0.6)
            c = shade(c, -0.22);
        else if (y > middle && y - middle < 1.6)
            c = shade(c, 0.15);
        return c;
    }
    if (frame && opening.contains(x, y))
        return shade(*frame, -0.55);  // the gap around the insert
    if (frame && outer.contains(x, y))
        return raised(outer, *frame, x, y);
    // A soft shadow to the lower right of the frame or plate.
    const Box &body = frame ? outer : plate;
    const Box shadow{body.x0 + 1.5, body.y0 + 1.5, body.x1 + 1.5, body.y1 + 1.5, body.radius};
    if (shadow.contains(x, y))
        return Tone{180, 183, 188};
    return std::nullopt;
}

// The picture's pixels, each the average of 4 x 4 samples of `colourAt` (which
// smooths the round corners); the background where it gives nothing.
template <typename ColourAt>
std::vector<std::uint8_t> draw(int width, int height, const ColourAt &colourAt)
{
    const Tone background{226, 229, 233};
    constexpr int kSamples = 4;
    std::vector<std::uint8_t> rgb;
    rgb.reserve(std::size_t(width) * std::size_t(height) * 3);
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            Tone sum;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double x = px + (sx + 0.5) / kSamples;
                    const double y = py + (sy + 0.5) / kSamples;
                    const Tone c = colourAt(x, y).value_or(background);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            }
            const double n = kSamples * kSamples;
            for (double v : {sum.r / n, sum.g / n, sum.b / n})
                rgb.push_back(std::uint8_t(std::clamp(std::lround(v), 0L, 255L)));
        }
    }
    return rgb;
}

std::vector<std::uint8_t> draw(std::optional<Rgb> frame, Rgb insert, int corner)
{
    std::optional<Tone> frameColour;
    if (frame)
        frameColour = toShade(*frame);
    return draw(kPictureSize, kPictureSize, [&](double x, double y) {
        return pointColour(x, y, frameColour, toShade(insert), corner);
    });
}

// One gang of a frame article: the square cell it takes in the frame, the
// opening in its middle and, above the opening, the place of the label field.
constexpr double kCell = 48;
constexpr double kBorder = 8;
constexpr double kOpening = 30;

// The colour of one point of a frame article's picture; nullopt where the background shows.
std::optional<Tone> frameArticleColour(double x, double y, double width, double height, Tone frame, double corner,
                                       const FrameShape &shape)
{
    const Box outer{3.5, 3.5, width - 4.5, height - 4.5, corner};
    // Everything a gang draws lies inside its own cell: only the cell under
    // the point is asked.
    const double along = shape.horizontal ? x : y;
    const int gang = std::clamp(int(std::floor((along - kBorder) / kCell)), 0, shape.gangs - 1);
    const double cellX = kBorder + (shape.horizontal ? kCell * gang : 0);
    const double cellY = kBorder + (shape.horizontal ? 0 : kCell * gang);
    const double inset = (kCell - kOpening) / 2;
    const Box opening{cellX + inset, cellY + inset, cellX + inset + kOpening, cellY + inset + kOpening, corner / 4};
    if (opening.contains(x, y)) {
        // The empty box behind the frame, in the frame's shadow at the upper and left edge.
        const double depth = std::min(x - opening.x0, y - opening.y0);
        return shade(Tone{205, 208, 212}, depth < 2.5 ? -0.25 : 0.0);
    }
    const Box gap{opening.x0 - 1.2, opening.y0 - 1.2, opening.x1 + 1.2, opening.y1 + 1.2, opening.radius + 1.2};
    if (gap.contains(x, y))
        return shade(frame, -0.55);
    if (shape.sealed) {
        const Box seal{gap.x0 - 1.6, gap.y0 - 1.6, gap.x1 + 1.6, gap.y1 + 1.6, gap.radius + 1.6};
        if (seal.contains(x, y))
            return Tone{62, 64, 68};
    }
    if (shape.labelField) {
        const Box label{cellX + 14, gap.y0 - 7.5, cellX + kCell - 14, gap.y0 - 2, 0.8};
        const Box window{label.x0 + 0.8, label.y0 + 0.8, label.x1 - 0.8, label.y1 - 0.8, 0};
        if (window.contains(x, y))
            return Tone{250, 250, 246};
        if (label.contains(x, y))
            return shade(frame, -0.4);
    }
    if (outer.contains(x, y))
        return raised(outer, frame, x, y);
    const Box shadow{outer.x0 + 1.5, outer.y0 + 1.5, outer.x1 + 1.5, outer.y1 + 1.5, outer.radius};
    if (shadow.contains(x, y))
        return Tone{180, 183, 188};
    return std::nullopt;
}

// libjpeg reports errors through a function that must not return.
struct ErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void jumpBack(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(cinfo->err)->jump, 1);
}

QByteArray encode(const std::vector<std::uint8_t> &rgb, int width = kPictureSize, int height = kPictureSize)
{
    jpeg_compress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = jumpBack;
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);  // baseline, 4:2:0, the standard Huffman tables
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + std::size_t(cinfo.next_scanline) * std::size_t(width) * 3);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    const QByteArray out(reinterpret_cast<const char *>(buffer), qsizetype(size));
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

}  // namespace

QByteArray framePicture(Rgb frame, Rgb insert, int corner)
{
    return encode(draw(frame, insert, corner));
}

QByteArray insertPicture(Rgb insert, int corner)
{
    return encode(draw(std::nullopt, insert, corner));
}

QByteArray frameArticlePicture(Rgb frame, int corner, const FrameShape &shape)
{
    const int gangs = std::clamp(shape.gangs, 1, 5);
    const int length = int(2 * kBorder + kCell * gangs);
    const int across = int(2 * kBorder + kCell);
    const int width = shape.horizontal ? length : across;
    const int height = shape.horizontal ? across : length;
    FrameShape drawn = shape;
    drawn.gangs = gangs;
    return encode(draw(width, height,
                       [&](double x, double y) {
                           return frameArticleColour(x, y, width, height, toShade(frame), corner, drawn);
                       }),
                  width, height);
}

}  // namespace catalogbuilder

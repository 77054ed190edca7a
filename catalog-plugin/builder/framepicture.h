#pragma once
// The catalog's frame pictures, drawn at build time: a one-gang frame in the
// frame colour around a rocker insert in the insert colour, or the insert
// alone. Small baseline JPEGs (4:2:0, standard Huffman tables), the kind the
// plug-in's own decoder reads.

#include <QByteArray>

#include <cstdint>

namespace catalogbuilder {

struct Rgb
{
    std::uint8_t r = 0, g = 0, b = 0;
};

constexpr int kPictureSize = 64;

// `corner`: radius of the frame's corners in pixels (the programme's design,
// round or square). Empty when the encoder fails.
QByteArray framePicture(Rgb frame, Rgb insert, int corner);
QByteArray insertPicture(Rgb insert, int corner);

}  // namespace catalogbuilder

#pragma once
// The catalog's frame pictures, drawn at build time: a one-gang frame in the
// frame colour around a rocker insert in the insert colour, the insert
// alone, or a frame article by itself (its gangs upright or lying, with
// empty openings). Small baseline JPEGs (4:2:0, standard Huffman tables),
// the kind the plug-in's own decoder reads.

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

struct FrameShape
{
    int gangs = 1;            // 1 to 5
    bool horizontal = false;  // gangs side by side (else one above the other)
    bool labelField = false;  // a label field above each opening
    bool sealed = false;      // a sealing ring around each opening (IP44)
};

// A frame article: 64 pixels across, 16 + 48 per gang long.
QByteArray frameArticlePicture(Rgb frame, int corner, const FrameShape &shape);

}  // namespace catalogbuilder

#pragma once
// libjpeg-turbo as the reference for CJpegDecoder's tests and benchmark:
// its encoder makes the pictures, its decoder (fast integer IDCT, no fancy
// upsampling, BGR) gives the pixels ours must match byte for byte.
//
// libjpeg-turbo chooses between its SIMD and its plain C code once, at its
// first call in the process, and only its plain C IDCT is the IJG arithmetic:
// every function here asks for the plain C code first.

#include <cstdint>
#include <vector>

namespace jpegreference {

using Bytes = std::vector<uint8_t>;

enum class Sampling { S444, S420, S422 };

struct EncodeOptions
{
    int width = 16;
    int height = 16;
    int quality = 75;
    Sampling sampling = Sampling::S420;
    bool optimize = false;       // optimised Huffman tables
    int restartInterval = 0;     // in MCUs
    bool progressive = false;
    bool arithmetic = false;
    bool grey = false;
    bool cmyk = false;
    bool separateScans = false;  // one sequential scan per component
    bool forceBaseline = true;   // false lets low qualities need 16-bit tables (SOF1)
    bool comment = false;        // an APP1 and a comment after the JFIF header
    bool sharedTables = false;   // chroma uses the luma's quantization and Huffman tables
};

// Sets JSIMD_FORCENONE=1; it only works before the first libjpeg call.
void usePlainLibjpegCode();

// A picture of gradients, edges and noise, RGB (CMYK: 4 bytes per pixel; grey: 1).
Bytes testPicture(int width, int height, int componentsPerPixel, uint32_t seed = 1);

Bytes encode(const EncodeOptions &options, const Bytes &pixels);

// Encodes the given quantized coefficients as they stand: per component
// (Y, Cb, Cr) the blocks row by row, 64 values in natural order each, the
// component padded to whole MCUs. Quantization tables in natural order.
Bytes encodeCoefficients(int width, int height, Sampling sampling, const std::vector<std::vector<int16_t>> &blocks,
                         const uint16_t quant[2][64]);

// Decodes with the fast integer IDCT and without fancy upsampling into BGR
// rows, bottom-up, padded to 4 bytes: the pixel part of CJpegDecoder's
// bitmap. Empty when libjpeg fails.
Bytes decodeBgrBottomUp(const Bytes &jpeg, int &width, int &height);
// The same into out, whose memory is reused when it is large enough.
bool decodeBgrBottomUp(const Bytes &jpeg, int &width, int &height, Bytes &out);

}  // namespace jpegreference

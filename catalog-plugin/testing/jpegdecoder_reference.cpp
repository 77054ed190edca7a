/*
 * Wraps libjpeg so the tests get reference JPEG files and reference pixels. encode and
 * encodeCoefficients run encodeInto and encodeCoefficientsInto, which compress into a memory
 * buffer, and decodeBgrBottomUp runs decodeInto. Each of these routines installs an ErrorManager
 * whose error_exit longjmps back to that routine's own setjmp, where the libjpeg object and any
 * buffer are released and false is returned. Every public entry point calls usePlainLibjpegCode
 * before touching libjpeg, and testPicture makes repeatable input pixels from a seed.
 */
#include "catalog-plugin/testing/jpegdecoder_reference.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace jpegreference {

namespace {

// libjpeg reports errors through a function that must not return.
struct ErrorManager
{
    // pub must stay the first member: jumpBack casts the jpeg_error_mgr pointer that libjpeg holds
    // back to the whole ErrorManager.
    jpeg_error_mgr pub;
    // Filled by the setjmp in each encoding or decoding routine; jumpBack returns there with the
    // value 1.
    std::jmp_buf jump;
};

// Installed as error_exit instead of libjpeg's default, which would end the process; control goes
// back to the setjmp of the routine that owns err.
void jumpBack(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(cinfo->err)->jump, 1);
}

// Installed as output_message, so libjpeg's warnings and error texts are not printed.
void keepQuiet(j_common_ptr)
{
}

// Luma factors come from the sampling: S444 gives 1×1, S422 gives 2×1 and S420 gives 2×2. Chroma
// stays 1×1, so it is subsampled by the luma factors.
void setSampling(jpeg_compress_struct &cinfo, Sampling sampling)
{
    const int h = sampling == Sampling::S444 ? 1 : 2;
    const int v = sampling == Sampling::S420 ? 2 : 1;
    cinfo.comp_info[0].h_samp_factor = h;
    cinfo.comp_info[0].v_samp_factor = v;
    for (int c = 1; c < 3; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
}

// Sequential scans of one component each.
const jpeg_scan_info kSeparateScans[3] = {
    {1, {0, 0, 0, 0}, 0, 63, 0, 0},
    {1, {1, 0, 0, 0}, 0, 63, 0, 0},
    {1, {2, 0, 0, 0}, 0, 63, 0, 0},
};

// jpeg_set_defaults reads in_color_space, so the colour space is set first. Quality, sampling and
// table choices come after the defaults, which would otherwise overwrite them.
bool encodeInto(const EncodeOptions &o, const Bytes &pixels, Bytes *out)
{
    jpeg_compress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = jumpBack;
    err.pub.output_message = keepQuiet;
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // buffer stays null until jpeg_mem_dest allocates it, and std::free on null does nothing, so
    // this cleanup serves a failure at any stage.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &size);
    // grey is checked before cmyk: grey gives 1 component, cmyk 4, and everything else 3.
    const int components = o.grey ? 1 : o.cmyk ? 4 : 3;
    cinfo.image_width = JDIMENSION(o.width);
    cinfo.image_height = JDIMENSION(o.height);
    cinfo.input_components = components;
    cinfo.in_color_space = o.grey ? JCS_GRAYSCALE : o.cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // With forceBaseline TRUE, libjpeg clamps the quantization values to 1..255, so the file stays
    // baseline even at low qualities.
    jpeg_set_quality(&cinfo, o.quality, o.forceBaseline ? TRUE : FALSE);
    // Only three-component (RGB to YCbCr) pictures take the chosen sampling; grey and CMYK keep
    // the defaults.
    if (components == 3)
        setSampling(cinfo, o.sampling);
    // Components 1 and above point at table 0 for quantization, DC and AC, so one set of tables
    // serves all of them.
    if (o.sharedTables) {
        for (int c = 1; c < components; ++c)
            cinfo.comp_info[c].quant_tbl_no = cinfo.comp_info[c].dc_tbl_no = cinfo.comp_info[c].ac_tbl_no = 0;
    }
    cinfo.optimize_coding = o.optimize ? TRUE : FALSE;
    cinfo.restart_interval = unsigned(o.restartInterval);
    cinfo.arith_code = o.arithmetic ? TRUE : FALSE;
    if (o.progressive)
        jpeg_simple_progression(&cinfo);
    // This comes after the progression, so when both are asked for, its script replaces the
    // progressive one. The table names components 0, 1 and 2.
    if (o.separateScans) {
        cinfo.scan_info = kSeparateScans;
        cinfo.num_scans = 3;
    }
    jpeg_start_compress(&cinfo, TRUE);
    // Markers can only be written between jpeg_start_compress and the first scanline. The APP1
    // length includes the embedded zero and the final terminator; the comment leaves out its
    // terminator.
    if (o.comment) {
        static const char app1[] = "Varnex\0test";
        static const char text[] = "Rahmen 1fach reinweiss";
        jpeg_write_marker(&cinfo, JPEG_APP0 + 1, reinterpret_cast<const JOCTET *>(app1), sizeof app1);
        jpeg_write_marker(&cinfo, JPEG_COM, reinterpret_cast<const JOCTET *>(text), sizeof text - 1);
    }
    // Input rows are tightly packed. For example, width 16 RGB gives 48 bytes per row, and pixels
    // must hold height such rows.
    const size_t rowBytes = size_t(o.width) * size_t(components);
    while (cinfo.next_scanline < cinfo.image_height) {
        // JSAMPROW is not const, so the cast is needed; libjpeg only reads the input rows.
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + cinfo.next_scanline * rowBytes);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    // buffer and size hold the complete file only after jpeg_finish_compress has flushed it.
    out->assign(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return true;
}

// Skips colour conversion and DCT: the given quantized blocks go straight to the entropy coder
// through jpeg_write_coefficients, and the Huffman tables are optimized for them.
bool encodeCoefficientsInto(int width, int height, Sampling sampling, const std::vector<std::vector<int16_t>> &blocks,
                            const uint16_t quant[2][64], Bytes *out)
{
    jpeg_compress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = jumpBack;
    err.pub.output_message = keepQuiet;
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_YCbCr;
    jpeg_set_defaults(&cinfo);
    setSampling(cinfo, sampling);
    for (int t = 0; t < 2; ++t) {
        unsigned int basic[64];
        for (int i = 0; i < 64; ++i)
            basic[i] = quant[t][i];
        // jpeg_set_defaults points Y at table 0 and Cb/Cr at table 1. A scale of 100 keeps the
        // given values as they are, and TRUE clamps them to 1..255.
        jpeg_add_quant_table(&cinfo, t, basic, 100, TRUE);
    }
    cinfo.optimize_coding = TRUE;

    // The MCU width in pixels. For example, S420 with width 20 gives mcusX = 2, so Y is 4 blocks
    // wide and each chroma component 2.
    const int mcu = sampling == Sampling::S444 ? 8 : 16;
    const JDIMENSION mcusX = JDIMENSION((width + mcu - 1) / mcu);
    const JDIMENSION mcusY = JDIMENSION((height + mcu - 1) / mcu);
    jvirt_barray_ptr arrays[3];
    for (int c = 0; c < 3; ++c) {
        const jpeg_component_info &comp = cinfo.comp_info[c];
        // Each component's block grid covers whole MCUs: MCU count times its sampling factor, in
        // each direction. The arrays are pre-zeroed.
        arrays[c] = cinfo.mem->request_virt_barray(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, TRUE,
                                                    mcusX * JDIMENSION(comp.h_samp_factor),
                                                    mcusY * JDIMENSION(comp.v_samp_factor),
                                                    JDIMENSION(comp.v_samp_factor));
    }
    // jpeg_write_coefficients realizes the virtual arrays, so they can be filled only after this
    // call. Their content is read and encoded only in jpeg_finish_compress.
    jpeg_write_coefficients(&cinfo, arrays);
    for (int c = 0; c < 3; ++c) {
        const jpeg_component_info &comp = cinfo.comp_info[c];
        const JDIMENSION wide = mcusX * JDIMENSION(comp.h_samp_factor);
        const JDIMENSION high = mcusY * JDIMENSION(comp.v_samp_factor);
        // Counts blocks within the component: block k occupies blocks[c][k*64] to
        // blocks[c][k*64+63], row by row over the padded grid.
        size_t next = 0;
        for (JDIMENSION by = 0; by < high; ++by) {
            JBLOCKARRAY row = cinfo.mem->access_virt_barray(reinterpret_cast<j_common_ptr>(&cinfo), arrays[c], by, 1, TRUE);
            for (JDIMENSION bx = 0; bx < wide; ++bx, ++next) {
                for (int i = 0; i < 64; ++i)
                    row[0][bx][i] = blocks[size_t(c)][next * 64 + size_t(i)];
            }
        }
    }
    jpeg_finish_compress(&cinfo);
    out->assign(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return true;
}

// The IDCT method and the upsampling choice must be set between jpeg_read_header and
// jpeg_start_decompress. JCS_EXT_BGR is libjpeg-turbo's BGR output.
bool decodeInto(const Bytes &jpeg, int *width, int *height, Bytes *out)
{
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = jumpBack;
    err.pub.output_message = keepQuiet;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.dct_method = JDCT_IFAST;
    cinfo.do_fancy_upsampling = FALSE;
    cinfo.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&cinfo);
    // Each row is rounded up to a multiple of 4 bytes. For example, width 5 gives 15 bytes, padded
    // to 16.
    const size_t stride = (size_t(cinfo.output_width) * 3 + 3) / 4 * 4;
    out->resize(stride * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        // Scanline 0 goes into the last row of out, which makes the picture bottom-up.
        JSAMPROW row = out->data() + size_t(cinfo.output_height - 1 - cinfo.output_scanline) * stride;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    *width = int(cinfo.output_width);
    *height = int(cinfo.output_height);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

}  // namespace

// Uses the POSIX setenv with overwrite set, so any earlier value is replaced.
void usePlainLibjpegCode()
{
    setenv("JSIMD_FORCENONE", "1", 1);
}

// The same size, component count and seed always give the same bytes. The state is scrambled from
// the seed, and each random() call is one linear congruential step that returns the state's top
// byte.
Bytes testPicture(int width, int height, int componentsPerPixel, uint32_t seed)
{
    Bytes pixels(size_t(width) * size_t(height) * size_t(componentsPerPixel));
    uint32_t state = seed * 2654435761u + 1;
    auto random = [&state] {
        state = state * 1664525u + 1013904223u;
        return uint8_t(state >> 24);
    };
    size_t i = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Smooth gradients, hard edges and noise in different parts of the picture.
            const int area = (x / 24 + y / 16) % 3;
            for (int c = 0; c < componentsPerPixel; ++c) {
                int v;
                if (area == 0)
                    v = (x * 255 / (width > 1 ? width - 1 : 1) + c * 80 + y) & 255;
                else if (area == 1)
                    v = ((x / 5 + y / 3 + c) & 1) ? 230 - 40 * c : 20 + 30 * c;
                else
                    v = random();
                pixels[i++] = uint8_t(v);
            }
        }
    }
    return pixels;
}

// On failure the message goes to stderr and the result is empty.
Bytes encode(const EncodeOptions &options, const Bytes &pixels)
{
    usePlainLibjpegCode();
    Bytes out;
    if (!encodeInto(options, pixels, &out))
        std::fprintf(stderr, "libjpeg could not encode the test picture\n");
    return out;
}

Bytes encodeCoefficients(int width, int height, Sampling sampling, const std::vector<std::vector<int16_t>> &blocks,
                         const uint16_t quant[2][64])
{
    usePlainLibjpegCode();
    Bytes out;
    if (!encodeCoefficientsInto(width, height, sampling, blocks, quant, &out))
        std::fprintf(stderr, "libjpeg could not encode the coefficients\n");
    return out;
}

// Returns an empty vector on failure, because the overload below clears out.
Bytes decodeBgrBottomUp(const Bytes &jpeg, int &width, int &height)
{
    Bytes out;
    decodeBgrBottomUp(jpeg, width, height, out);
    return out;
}

bool decodeBgrBottomUp(const Bytes &jpeg, int &width, int &height, Bytes &out)
{
    usePlainLibjpegCode();
    if (decodeInto(jpeg, &width, &height, &out))
        return true;
    // Cleared so that a partly decoded picture is never handed back.
    out.clear();
    return false;
}

}  // namespace jpegreference

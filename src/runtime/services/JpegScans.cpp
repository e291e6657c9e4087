#include "runtime/services/JpegScans.h"

// clang-format off
#include <cstdio> // jpeglib.h needs FILE declared first
#include <jpeglib.h>
#include <jerror.h>
// clang-format on
#include <csetjmp>

namespace rt {
namespace {

struct Probe {
    jpeg_error_mgr base;
    std::jmp_buf escape;
    bool ranShort = false;
};

[[noreturn]] void onError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<Probe*>(info->err)->escape, 1);
}

// Warnings only: the one that matters says the scan data ended before the picture did.
void onMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_HIT_MARKER)
        reinterpret_cast<Probe*>(info->err)->ranShort = true;
}

bool everyCoefficientRefined(const jpeg_decompress_struct& info) {
    if (!info.progressive_mode || info.coef_bits == nullptr) return true;
    for (int c = 0; c < info.num_components; ++c)
        for (int k = 0; k < DCTSIZE2; ++k)
            if (info.coef_bits[c][k] != 0) return false;
    return true;
}

} // namespace

bool jpegScansComplete(const QByteArray& bytes) {
    jpeg_decompress_struct info{};
    Probe probe{};
    info.err = jpeg_std_error(&probe.base);
    probe.base.error_exit = onError;
    probe.base.emit_message = onMessage;
    // Nothing with a destructor lives between here and the jump back.
    if (setjmp(probe.escape) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // The smallest output: the entropy decoding, which is what is checked, runs in full all the same.
    info.scale_num = 1;
    info.scale_denom = 8;
    info.dct_method = JDCT_IFAST;
    jpeg_start_decompress(&info);
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               info.output_width * info.output_components, 1);
    while (info.output_scanline < info.output_height)
        jpeg_read_scanlines(&info, row, 1);
    const bool complete = !probe.ranShort && everyCoefficientRefined(info);
    jpeg_destroy_decompress(&info);
    return complete;
}

} // namespace rt

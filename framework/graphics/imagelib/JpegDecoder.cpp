#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "framework/InputLimits.h"
#include "framework/graphics/imagelib/ImageLib.h"
#include "framework/graphics/imagelib/JpegError.h"

namespace Vexa::ImageLib {

namespace {

// Everything the decoder touches after setjmp lives here, so nothing is lost across the jump.
struct JpegJob {
    jpeg_decompress_struct mInfo;
    JpegError mError;
    std::unique_ptr<Image> mImage;
    std::vector<uint8_t> mRow;
};

bool RunJpeg(JpegJob& job, const uint8_t* data, size_t size) {
    jpeg_decompress_struct& info = job.mInfo;
    info.err = UseJpegError(job.mError);
    if (setjmp(job.mError.mJump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    // A progressive picture keeps all its coefficients: its declared size decides what the decoder
    // allocates, so that size is checked before decoding starts and the decoder's memory is capped.
    info.mem->max_memory_to_use = Limits::kMaxJpegDecoderMemory;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    if (!SizeAcceptable(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    if (info.num_components == 1) info.out_color_space = JCS_GRAYSCALE;
    else if (info.num_components == 3) info.out_color_space = JCS_RGB;
    else {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    int w = int(info.output_width), h = int(info.output_height), comps = info.output_components;
    if (!SizeAcceptable(w, h) || (comps != 1 && comps != 3)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    job.mImage = std::make_unique<Image>(w, h);
    job.mRow.resize(size_t(w) * comps);
    while (info.output_scanline < info.output_height) {
        int y = int(info.output_scanline);
        JSAMPROW row = job.mRow.data();
        if (jpeg_read_scanlines(&info, &row, 1) != 1) {
            jpeg_destroy_decompress(&info);
            return false;
        }
        uint32_t* out = job.mImage->mBits.data() + size_t(y) * w;
        const uint8_t* in = job.mRow.data();
        if (comps == 1)
            for (int x = 0; x < w; ++x) out[x] = 0xFF000000u | (uint32_t(in[x]) * 0x010101u);
        else
            for (int x = 0; x < w; ++x, in += 3)
                out[x] = 0xFF000000u | (uint32_t(in[0]) << 16) | (uint32_t(in[1]) << 8) | in[2];
    }
    jpeg_finish_decompress(&info);
    // libjpeg pads a truncated or damaged stream with grey and only warns: such a file is refused.
    bool clean = job.mError.mPub.num_warnings == 0;
    jpeg_destroy_decompress(&info);
    return clean;
}

} // namespace

std::unique_ptr<Image> DecodeJPEG(const uint8_t* data, size_t size) {
    if (!data || size < 4) return nullptr;
    auto job = std::make_unique<JpegJob>();
    if (!RunJpeg(*job, data, size)) return nullptr;
    return std::move(job->mImage);
}

} // namespace Vexa::ImageLib

/*
 * Encodes ARGB pixels as baseline JPEG in memory, and optionally writes the result to a file.
 * EncodeJPEG checks the size and runs RunJpegWrite on a heap job whose error record jumps back on
 * any libjpeg error. It then copies the library's output buffer and frees it. WriteJPEG adds the
 * file write.
 */
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "framework/graphics/imagelib/ImageLib.h"
#include "framework/graphics/imagelib/JpegError.h"
#include "framework/platform/Paths.h"

namespace Vexa::ImageLib {

namespace {

// Everything the encoder touches after setjmp lives here, so nothing is lost across the jump.
struct JpegWriteJob {
    jpeg_compress_struct mInfo;
    JpegError mError;
    // jpeg_mem_dest allocates this output buffer with malloc. EncodeJPEG frees it whether or not
    // encoding succeeded.
    unsigned char* mBuffer = nullptr;
    unsigned long mSize = 0;
    std::vector<uint8_t> mRow;
};

bool RunJpegWrite(JpegWriteJob& job, const uint32_t* argb, int width, int height, int quality) {
    jpeg_compress_struct& info = job.mInfo;
    info.err = UseJpegError(job.mError);
    if (setjmp(job.mError.mJump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &job.mBuffer, &job.mSize);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // libjpeg needs in_color_space set before jpeg_set_defaults, which derives its settings from
    // it.
    jpeg_set_defaults(&info);
    // TRUE keeps the quantisation values within baseline limits.
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    job.mRow.resize(size_t(width) * 3);
    while (info.next_scanline < info.image_height) {
        const uint32_t* in = argb + size_t(info.next_scanline) * width;
        for (int x = 0; x < width; ++x) {
            // Alpha is dropped: for example, 0x80FF8000 becomes R 0xFF, G 0x80, B 0x00.
            job.mRow[x * 3 + 0] = uint8_t(in[x] >> 16);
            job.mRow[x * 3 + 1] = uint8_t(in[x] >> 8);
            job.mRow[x * 3 + 2] = uint8_t(in[x]);
        }
        JSAMPROW row = job.mRow.data();
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

bool EncodeJPEG(const uint32_t* argb, int width, int height, int quality, std::vector<uint8_t>& out) {
    out.clear();
    if (!argb || width <= 0 || height <= 0 || width > 65500 || height > 65500 || !SizeAcceptable(width, height))
        return false;
    auto job = std::make_unique<JpegWriteJob>();
    const bool ok = RunJpegWrite(*job, argb, width, height, quality);
    if (ok && job->mBuffer) out.assign(job->mBuffer, job->mBuffer + job->mSize);
    // This also runs after an error jump, when the library may already have allocated the buffer.
    std::free(job->mBuffer);
    return ok;
}

bool WriteJPEG(const std::string& path, const uint32_t* argb, int width, int height, int quality) {
    std::vector<uint8_t> bytes;
    if (!EncodeJPEG(argb, width, height, quality, bytes)) return false;
    return WriteFileAtomic(path, bytes.data(), bytes.size());
}

} // namespace Vexa::ImageLib

/*
 * Encodes ARGB pixels as an 8-bit RGBA PNG in a byte vector, and WritePNG saves that vector to a
 * file. EncodePNG creates the job. RunWrite sets up libpng with a write callback that appends to
 * the vector and an error handler that jumps back to its setjmp. The libpng structures are
 * destroyed afterwards whether or not the run succeeded.
 */
#include <csetjmp>
#include <string>

#include <png.h>

#include "framework/graphics/imagelib/ImageLib.h"
#include "framework/platform/Paths.h"

namespace Vexa::ImageLib {

namespace {

void WriteToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Output goes to memory, so there is nothing to flush.
void FlushNothing(png_structp) {}
void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

struct PngWriteJob {
    png_structp mPng = nullptr;
    png_infop mInfo = nullptr;
    std::vector<uint8_t> mRow;
};

bool RunWrite(PngWriteJob& job, const uint32_t* argb, int width, int height, std::vector<uint8_t>& out) {
    job.mPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (!job.mPng) return false;
    job.mInfo = png_create_info_struct(job.mPng);
    // Returning here leaves mPng set; EncodePNG destroys it.
    if (!job.mInfo) return false;
    if (setjmp(png_jmpbuf(job.mPng))) return false;
    png_set_write_fn(job.mPng, &out, WriteToVector, FlushNothing);
    png_set_IHDR(job.mPng, job.mInfo, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(job.mPng, job.mInfo);
    job.mRow.resize(size_t(width) * 4);
    for (int y = 0; y < height; ++y) {
        const uint32_t* in = argb + size_t(y) * width;
        // Each ARGB word becomes R, G, B, A bytes: for example, 0x80FF0000 gives FF 00 00 80.
        for (int x = 0; x < width; ++x) {
            job.mRow[x * 4 + 0] = uint8_t(in[x] >> 16);
            job.mRow[x * 4 + 1] = uint8_t(in[x] >> 8);
            job.mRow[x * 4 + 2] = uint8_t(in[x]);
            job.mRow[x * 4 + 3] = uint8_t(in[x] >> 24);
        }
        png_write_row(job.mPng, job.mRow.data());
    }
    png_write_end(job.mPng, nullptr);
    return true;
}

} // namespace

bool EncodePNG(const uint32_t* argb, int width, int height, std::vector<uint8_t>& out) {
    // On failure, out may still hold the bytes written before the error.
    out.clear();
    if (!argb || !SizeAcceptable(width, height)) return false;
    auto job = std::make_unique<PngWriteJob>();
    bool ok = RunWrite(*job, argb, width, height, out);
    png_destroy_write_struct(&job->mPng, job->mInfo ? &job->mInfo : nullptr);
    return ok;
}

bool WritePNG(const std::string& path, const uint32_t* argb, int width, int height) {
    std::vector<uint8_t> bytes;
    if (!EncodePNG(argb, width, height, bytes)) return false;
    return WriteFileAtomic(path, bytes.data(), bytes.size());
}

} // namespace Vexa::ImageLib

#include <csetjmp>
#include <cstdlib>

#include <png.h>

#include "framework/InputLimits.h"
#include "framework/graphics/imagelib/ImageLib.h"

namespace Vexa::ImageLib {

namespace {

struct PngSource {
    const uint8_t* mData;
    size_t mSize;
    size_t mPos;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > src->mSize - src->mPos) png_error(png, "truncated");
    std::copy(src->mData + src->mPos, src->mData + src->mPos + length, out);
    src->mPos += length;
}

void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// libpng takes a chunk's declared length as the size of its buffer, and only warns when that is
// beyond png_set_chunk_malloc_max: every allocation it asks for beyond the limit fails instead
// (the chunk is then skipped, or the picture refused).
png_voidp PngAlloc(png_structp, png_alloc_size_t size) {
    return size <= Limits::kMaxPngChunkBytes ? std::malloc(size) : nullptr;
}
void PngFree(png_structp, png_voidp p) { std::free(p); }
void OnPngWarning(png_structp, png_const_charp) {}

struct PngJob {
    png_structp mPng = nullptr;
    png_infop mInfo = nullptr;
    PngSource mSource{};
    std::unique_ptr<Image> mImage;
    std::vector<png_bytep> mRows;
};

bool RunPng(PngJob& job) {
    job.mPng = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning, nullptr, PngAlloc,
                                        PngFree);
    if (!job.mPng) return false;
    job.mInfo = png_create_info_struct(job.mPng);
    if (!job.mInfo) return false;
    if (setjmp(png_jmpbuf(job.mPng))) return false;
    png_set_read_fn(job.mPng, &job.mSource, ReadFromMemory);
    // libpng's own limits, so a header or an ancillary chunk cannot make it allocate before we look.
    png_set_user_limits(job.mPng, Limits::kMaxImageDimension, Limits::kMaxImageDimension);
    png_set_chunk_malloc_max(job.mPng, Limits::kMaxPngChunkBytes);
    png_set_chunk_cache_max(job.mPng, 128);
    png_read_info(job.mPng, job.mInfo);
    png_uint_32 w = png_get_image_width(job.mPng, job.mInfo), h = png_get_image_height(job.mPng, job.mInfo);
    if (!SizeAcceptable(w, h)) return false;
    // Palette, low-bit grey and transparency chunks all expand to 8-bit channels with alpha; 16-bit
    // channels are reduced to 8 bits; the bytes land as blue, green, red, alpha: one ARGB word.
    png_set_expand(job.mPng);
    png_set_strip_16(job.mPng);
    png_set_filler(job.mPng, 0xFF, PNG_FILLER_AFTER);
    png_set_gray_to_rgb(job.mPng);
    png_set_bgr(job.mPng);
    png_set_interlace_handling(job.mPng);
    png_read_update_info(job.mPng, job.mInfo);
    if (png_get_rowbytes(job.mPng, job.mInfo) != size_t(w) * 4) return false;
    job.mImage = std::make_unique<Image>(int(w), int(h));
    job.mRows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y)
        job.mRows[y] = reinterpret_cast<png_bytep>(job.mImage->mBits.data() + size_t(y) * w);
    png_read_image(job.mPng, job.mRows.data());
    png_read_end(job.mPng, nullptr);
    return true;
}

} // namespace

std::unique_ptr<Image> DecodePNG(const uint8_t* data, size_t size) {
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return nullptr;
    auto job = std::make_unique<PngJob>();
    job->mSource = PngSource{data, size, 0};
    bool ok = RunPng(*job);
    png_destroy_read_struct(&job->mPng, job->mInfo ? &job->mInfo : nullptr, nullptr);
    if (!ok) return nullptr;
    return std::move(job->mImage);
}

} // namespace Vexa::ImageLib

/*
 * Dumps every live image into a folder for inspection. WriteImageDump clears the files of an
 * earlier dump and describes each image through DescribeImage. Each image readable as pixels
 * becomes a full-size PNG and a JPEG thumbnail composed over the page colour. BuildImageListPage
 * then writes an HTML table of sizes, memory per form and flags. File numbers and table rows both
 * come from the image's position in the described list, so the page's links match the files
 * written.
 */
#include "framework/diagnostics/ImageDump.h"

#include <algorithm>

#include "framework/diagnostics/ImagePixels.h"
#include "framework/diagnostics/TextFormat.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/imagelib/ImageLib.h"
#include "framework/platform/Paths.h"

namespace Vexa {
namespace {

// The page's own background, so a thumbnail's transparent parts look transparent on it.
constexpr uint32_t kPageBackground = 0xEEEEFF;
constexpr int kThumbnailQuality = 85;

std::string Bytes(int64_t n) { return WithThousandsSeparators(n); }

// An empty cell stands for a form the image does not hold (0 bytes), so absent forms leave the
// column blank instead of showing 0.
std::string MemoryCell(const char* label, int64_t bytes) {
    if (bytes <= 0) return "<TD ALIGN=RIGHT>&nbsp;</TD>";
    return std::string("<TD ALIGN=RIGHT>") + label + "<BR>" + Bytes(bytes) + "</TD>";
}

std::string TextureCell(int64_t bytes) {
    if (bytes <= 0) return "<TD ALIGN=RIGHT>&nbsp;</TD>";
    // The second line is the texture's pixel layout; a software display only ever uses one.
    return "<TD ALIGN=RIGHT>Texture<BR>" + Bytes(bytes) + "<BR>A8R8G8B8</TD>";
}

std::string FlagCell(bool set, const char* name) { return std::string("<TD>") + (set ? name : "&nbsp;") + "</TD>"; }

// The seven memory columns, in the order DumpedImage::Memory sums them; the totals row reuses this
// with the summed fields.
std::string MemoryCells(const DumpedImage& d) {
    return MemoryCell("mBits", d.mBits) + MemoryCell("Palletized", d.mPalette) + MemoryCell("DDSurface", d.mSurface) +
           TextureCell(d.mTexture) + MemoryCell("NativeAlpha", d.mNativeAlpha) + MemoryCell("RLAlpha", d.mRLAlpha) +
           MemoryCell("RLAdditive", d.mRLAdditive);
}

std::string Numbered(const char* pattern, int index) { return FormatText(pattern, index); }

// Area-averaged reduction of the image composed over the page background: opaque RGB.
std::vector<uint32_t> MakeThumbnail(const std::vector<uint32_t>& argb, int width, int height, int tw, int th) {
    std::vector<uint32_t> out(size_t(tw) * size_t(th));
    for (int ty = 0; ty < th; ++ty) {
        // Each thumbnail pixel averages the source block [x0,x1) x [y0,y1); the max with x0 + 1
        // keeps every block at least one pixel wide, so count is never zero. Example: width 200,
        // tw 96: tx 0 covers x 0..1, tx 1 covers x 2..3 (400 / 96 = 4).
        const int y0 = int(int64_t(ty) * height / th), y1 = std::max(y0 + 1, int(int64_t(ty + 1) * height / th));
        for (int tx = 0; tx < tw; ++tx) {
            const int x0 = int(int64_t(tx) * width / tw), x1 = std::max(x0 + 1, int(int64_t(tx + 1) * width / tw));
            uint64_t sum[3] = {0, 0, 0};
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const uint32_t p = argb[size_t(y) * width + x];
                    const uint32_t a = p >> 24;
                    for (int c = 0; c < 3; ++c) {
                        const uint32_t shift = 16 - 8 * c;
                        const uint32_t fg = (p >> shift) & 0xFF, bg = (kPageBackground >> shift) & 0xFF;
                        // Each channel is blended over the page colour with the pixel's straight
                        // alpha before averaging: alpha 255 keeps the pixel, alpha 0 gives the
                        // background.
                        sum[c] += (fg * a + bg * (255 - a)) / 255;
                    }
                }
            }
            const uint64_t count = uint64_t(x1 - x0) * uint64_t(y1 - y0);
            out[size_t(ty) * tw + tx] = 0xFF000000u | uint32_t(sum[0] / count) << 16 | uint32_t(sum[1] / count) << 8 |
                                        uint32_t(sum[2] / count);
        }
    }
    return out;
}

// Only names strictly longer than prefix plus suffix match, so a bare "img.png" is kept, as is any
// file not of these two patterns.
bool IsEarlierDumpFile(const std::string& name) {
    auto matches = [&](const std::string& prefix, const std::string& suffix) {
        return name.size() > prefix.size() + suffix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
               name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    return matches("img", ".png") || matches("thumb", ".jpg");
}

} // namespace

DumpedImage DescribeImage(const MemoryImage& image) {
    DumpedImage d;
    d.mWidth = image.mWidth;
    d.mHeight = image.mHeight;
    // Zero or negative sizes count as no pixels, so the byte counts that scale with the pixel
    // count come out 0 for such an image.
    const int64_t pixels = image.mWidth > 0 && image.mHeight > 0 ? int64_t(image.mWidth) * image.mHeight : 0;
    if (image.mBits) d.mBits = pixels * 4;
    if (image.mColorTable) {
        // A palette costs its 256-entry table of four bytes plus one index byte per pixel: a 10 x
        // 10 image gives 1024 + 100 = 1124.
        d.mPalette = 256 * 4 + pixels;
        d.mFormat = "Palette8";
    } else if (!image.mBits && !image.mNativeAlphaData.empty() && image.mNativeFormat.mBitsPerPixel == 16) {
        d.mFormat = "R5G6B5";
    }
    // Native alpha data counts four bytes per entry; the run-length forms count their containers'
    // sizes as they are. Surface and texture bytes are never set here and stay 0.
    d.mNativeAlpha = int64_t(image.mNativeAlphaData.size()) * 4;
    d.mRLAlpha = int64_t(image.mRLAlphaData.size() + image.mOpaqueRows.size());
    d.mRLAdditive = int64_t(image.mRLAdditiveData.size());
    d.mVolatile = image.mIsVolatile;
    d.mForced = image.mForcedMode;
    d.mHasAlpha = image.mHasAlpha;
    d.mHasTrans = image.mHasTrans;
    return d;
}

void ThumbnailSize(int width, int height, int& thumbWidth, int& thumbHeight) {
    thumbWidth = std::max(width, 1);
    thumbHeight = std::max(height, 1);
    // Example: 400 x 200 scales by the longer side to 96 x 48 (200 * 96 / 400); 0 x 0 becomes 1 x
    // 1 and returns at once, since it already fits.
    if (thumbWidth <= kThumbnailSide && thumbHeight <= kThumbnailSide) return;
    if (thumbWidth >= thumbHeight) {
        // The max keeps a very thin image at least one pixel tall: 1000 x 5 gives 96 x 1 rather
        // than 96 x 0.
        thumbHeight = std::max(1, int(int64_t(thumbHeight) * kThumbnailSide / thumbWidth));
        thumbWidth = kThumbnailSide;
    } else {
        thumbWidth = std::max(1, int(int64_t(thumbWidth) * kThumbnailSide / thumbHeight));
        thumbHeight = kThumbnailSide;
    }
}

std::string BuildImageListPage(const std::vector<DumpedImage>& images) {
    // Only the byte fields of sums are added up; its size, format and flags keep their defaults.
    DumpedImage sums;
    int64_t total = 0;
    for (const DumpedImage& d : images) {
        total += d.Memory();
        sums.mBits += d.mBits;
        sums.mPalette += d.mPalette;
        sums.mSurface += d.mSurface;
        sums.mTexture += d.mTexture;
        sums.mNativeAlpha += d.mNativeAlpha;
        sums.mRLAlpha += d.mRLAlpha;
        sums.mRLAdditive += d.mRLAdditive;
    }
    std::string page = "<HTML><BODY BGCOLOR=EEEEFF><CENTER><FONT SIZE=+2><B>";
    page += "Total Image Allocation: " + Bytes(total) + " bytes<BR>";
    page += "</B></FONT><BR>";
    page += "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=4>\n";
    for (size_t i = 0; i < images.size(); ++i) {
        const DumpedImage& d = images[i];
        page += "<TR>";
        if (d.mHasFiles) {
            page += "<TD><A HREF=" + Numbered("img%04d.png", int(i)) + "><IMG SRC=" + Numbered("thumb%04d.jpg", int(i)) +
                    " WIDTH=" + std::to_string(d.mThumbWidth) + " HEIGHT=" + std::to_string(d.mThumbHeight) +
                    "></A></TD>";
        } else {
            page += "<TD>&nbsp;</TD>";
        }
        page += FormatText("<TD>%d x %d<BR>%s bytes</TD>", d.mWidth, d.mHeight, Bytes(d.Memory()).c_str());
        page += "<TD>" + d.mFormat + "</TD>";
        page += MemoryCells(d);
        page += FlagCell(d.mVolatile, "Volatile") + FlagCell(d.mForced, "Forced") + FlagCell(d.mHasAlpha, "HasAlpha") +
                FlagCell(d.mHasTrans, "HasTrans");
        page += "</TR>\n";
    }
    // Totals row: a label, the grand total in the size column, a blank format cell, the summed
    // memory columns and four blank flag cells, so it lines up with the rows above.
    page += "<TR><TD>Totals</TD><TD>" + Bytes(total) + " bytes</TD><TD>&nbsp;</TD>" + MemoryCells(sums) +
            "<TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD></TR>\n";
    page += "</TABLE></CENTER></BODY></HTML>";
    return page;
}

int WriteImageDump(const std::set<Image*>& images, const std::string& folder) {
    // Fails with -1 before touching anything when the folder cannot be created; a folder that
    // cannot be listed just keeps its old files.
    if (!MakeDirectories(folder)) return -1;
    std::vector<FolderEntry> entries;
    if (ListFolder(folder, entries)) {
        for (const FolderEntry& e : entries)
            if (!e.mIsFolder && IsEarlierDumpFile(e.mName)) RemoveFile(folder + "/" + e.mName);
    }

    std::vector<DumpedImage> described;
    std::vector<uint32_t> pixels;
    int written = 0;
    // A std::set of pointers iterates in address order, so the same images can get different
    // numbers from one run to the next.
    for (Image* image : images) {
        // Images that are not MemoryImages are only measured: they keep zero byte counts and get
        // no files.
        const auto* memory = dynamic_cast<const MemoryImage*>(image);
        DumpedImage d;
        if (memory) d = DescribeImage(*memory);
        else {
            d.mWidth = image->GetWidth();
            d.mHeight = image->GetHeight();
        }
        // Taken before push_back, so it equals this image's row number on the page.
        const int index = int(described.size());
        if (memory && ReadImagePixels(*memory, pixels)) {
            ThumbnailSize(d.mWidth, d.mHeight, d.mThumbWidth, d.mThumbHeight);
            const std::vector<uint32_t> thumb = MakeThumbnail(pixels, d.mWidth, d.mHeight, d.mThumbWidth, d.mThumbHeight);
            // The JPEG is written only when the PNG succeeded, and mHasFiles needs both; a failed
            // JPEG leaves its PNG behind without a link.
            d.mHasFiles =
                ImageLib::WritePNG(folder + "/" + Numbered("img%04d.png", index), pixels.data(), d.mWidth, d.mHeight) &&
                ImageLib::WriteJPEG(folder + "/" + Numbered("thumb%04d.jpg", index), thumb.data(), d.mThumbWidth,
                                    d.mThumbHeight, kThumbnailQuality);
            if (d.mHasFiles) ++written;
        }
        described.push_back(d);
    }
    const std::string page = BuildImageListPage(described);
    // A failed page write returns -1 even when image files were written.
    if (!WriteFileAtomic(folder + "/imagelist.html", page.data(), page.size())) return -1;
    return written;
}

} // namespace Vexa

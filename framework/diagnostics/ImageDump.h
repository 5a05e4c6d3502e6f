#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Vexa {

class Image;
class MemoryImage;

// What the dump knows of one live image: its size, pixel format, the memory of each form it holds
// and its flags. Byte counts of a form it does not hold are 0.
struct DumpedImage {
    int mWidth = 0;
    int mHeight = 0;
    std::string mFormat = "A8R8G8B8";
    int64_t mBits = 0;
    int64_t mPalette = 0;
    int64_t mSurface = 0;
    int64_t mTexture = 0;
    int64_t mNativeAlpha = 0;
    int64_t mRLAlpha = 0;
    int64_t mRLAdditive = 0;
    bool mVolatile = false;
    bool mForced = false;
    bool mHasAlpha = false;
    bool mHasTrans = false;
    // Whether "img%04d.png" and "thumb%04d.jpg" exist for it, and the thumbnail's size.
    bool mHasFiles = false;
    int mThumbWidth = 0;
    int mThumbHeight = 0;

    int64_t Memory() const { return mBits + mPalette + mSurface + mTexture + mNativeAlpha + mRLAlpha + mRLAdditive; }
};

// Thumbnails fit in a square of this side; smaller images keep their size.
inline constexpr int kThumbnailSide = 96;

DumpedImage DescribeImage(const MemoryImage& image);
// The thumbnail's size for an image: scaled down to fit kThumbnailSide, never up, at least 1 x 1.
void ThumbnailSize(int width, int height, int& thumbWidth, int& thumbHeight);
// "imagelist.html": the total, then one table row per image (numbered from 0) and a row of totals.
std::string BuildImageListPage(const std::vector<DumpedImage>& images);

// Writes every image of the set into the folder as "img%04d.png" with "thumb%04d.jpg" and the
// page "imagelist.html", after removing the files of an earlier dump. Returns how many images
// had pixels to write; -1 when the folder or the page could not be written.
int WriteImageDump(const std::set<Image*>& images, const std::string& folder);

} // namespace Vexa

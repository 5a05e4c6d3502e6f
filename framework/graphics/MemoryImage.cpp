/*
 * Keeps a software image's pixels in one of several forms: a 32-bit buffer with one sentinel word
 * after the last pixel, a 256-entry palette with one index byte per pixel, or a copy in a display
 * pixel format. GetBits rebuilds the 32-bit form from whichever form exists. Caches derived from
 * the pixels (the native copy, run-length alpha and additive tables, opaque-row flags) are dropped
 * by BitsChanged, so code that writes through GetBits must call it afterwards. CommitBits then
 * reclassifies transparency lazily. Images register with their app, when they have one, on
 * construction and unregister on destruction, and Palettize and PurgeBits trade the 32-bit buffer
 * for smaller forms.
 */
#include "framework/graphics/MemoryImage.h"

#include <algorithm>
#include <cstring>

#include "framework/app/VexaAppBase.h"
#include "framework/graphics/display/NativeDisplay.h"

namespace Vexa {

// Uses the global app, so the image registers there.
MemoryImage::MemoryImage() : MemoryImage(gVexaApp) {}

MemoryImage::MemoryImage(VexaAppBase* app) : mApp(app) { Register(); }

// The 32-bit buffer is copied with its sentinel word (n + 1 words). The palette and indices are
// copied too, and so are the caches, so the copy can draw without rebuilding them. The copy
// registers on its own.
MemoryImage::MemoryImage(const MemoryImage& other) : Image(other), mApp(other.mApp) {
    size_t n = other.PixelCount();
    if (other.mBits) {
        mBits = std::make_unique<uint32_t[]>(n + 1);
        std::memcpy(mBits.get(), other.mBits.get(), (n + 1) * sizeof(uint32_t));
    }
    if (other.mColorTable) {
        mColorTable = std::make_unique<uint32_t[]>(256);
        std::memcpy(mColorTable.get(), other.mColorTable.get(), 256 * sizeof(uint32_t));
        mColorIndices = std::make_unique<uint8_t[]>(n);
        std::memcpy(mColorIndices.get(), other.mColorIndices.get(), n);
    }
    mNativeAlphaData = other.mNativeAlphaData;
    mNativeFormat = other.mNativeFormat;
    mRLAlphaData = other.mRLAlphaData;
    mOpaqueRows = other.mOpaqueRows;
    mRLAdditiveData = other.mRLAdditiveData;
    mForcedMode = other.mForcedMode;
    mHasTrans = other.mHasTrans;
    mHasAlpha = other.mHasAlpha;
    mIsVolatile = other.mIsVolatile;
    mPurgeBits = other.mPurgeBits;
    mWantPal = other.mWantPal;
    mBitsChanged = other.mBitsChanged;
    Register();
}

// Both the 3D data and the app are told to forget this image before it goes away.
MemoryImage::~MemoryImage() {
    if (mD3DData) mD3DData->ForgetImage(this);
    if (mApp) mApp->RemoveImage(this);
}

void MemoryImage::Register() {
    if (mApp) mApp->AddImage(this);
}

// Non-positive sizes give 0. The product is taken in size_t, so a 50000x50000 image does not
// overflow int.
size_t MemoryImage::PixelCount() const {
    if (mWidth <= 0 || mHeight <= 0) return 0;
    return size_t(mWidth) * size_t(mHeight);
}

// Without an app or display, ARGB8888 is assumed.
PixelFormat MemoryImage::GetDisplayFormat() const {
    if (mApp && mApp->mDisplay) return mApp->mDisplay->GetPixelFormat();
    return PixelFormat::ARGB8888();
}

// One word more than the pixel count holds the sentinel; an empty image still gets that single
// word.
void MemoryImage::AllocBits() {
    size_t n = PixelCount();
    mBits = std::make_unique<uint32_t[]>(n + 1);  // value-initialised: zero
    mBits[n] = kBitsSentinel;
}

void MemoryImage::FreePalette() {
    mColorTable.reset();
    mColorIndices.reset();
}

// Counts every change. The native copy and the run tables are built from the pixels, so they are
// discarded here, and shrink_to_fit gives their memory back.
void MemoryImage::BitsChanged() {
    ++mBitsChangedCount;
    mBitsChanged = true;
    mNativeAlphaData.clear();
    mNativeAlphaData.shrink_to_fit();
    mRLAlphaData.clear();
    mRLAlphaData.shrink_to_fit();
    mOpaqueRows.clear();
    mRLAdditiveData.clear();
    mRLAdditiveData.shrink_to_fit();
}

// Recomputes the flags only after a change and only while no mode was forced with SetImageMode.
// Alpha 0 marks transparency and 1..254 marks partial alpha. The pixel scan stops once both flags
// are set, a palette is judged by all 256 entries, and an image with no data counts as
// transparent.
void MemoryImage::CommitBits() {
    if (!mBitsChanged || mForcedMode) return;
    mHasTrans = false;
    mHasAlpha = false;
    auto classify = [this](uint32_t p) {
        uint32_t a = p >> 24;
        if (a == 0) mHasTrans = true;
        else if (a != 255) mHasAlpha = true;
    };
    if (mBits) {
        size_t n = PixelCount();
        for (size_t i = 0; i < n && !(mHasTrans && mHasAlpha); ++i) classify(mBits[i]);
    } else if (mColorTable) {
        for (int i = 0; i < 256; ++i) classify(mColorTable[i]);
    } else {
        mHasTrans = true;
    }
    mBitsChanged = false;
}

// While mForcedMode is set, CommitBits leaves these flags as given here.
void MemoryImage::SetImageMode(bool hasTrans, bool hasAlpha) {
    mForcedMode = true;
    mHasTrans = hasTrans;
    mHasAlpha = hasAlpha;
}

// GetBits may first expand a palette or native copy into the 32-bit buffer that is then zeroed.
void MemoryImage::Clear() {
    uint32_t* bits = GetBits();
    std::fill(bits, bits + PixelCount(), 0u);
    BitsChanged();
}

// Negative sizes become 0. A null source leaves the zero-filled buffer, and otherwise width x
// height words are copied. With commit set, the flags are classified at once.
void MemoryImage::SetBits(const uint32_t* bits, int width, int height, bool commit) {
    FreePalette();
    FreeBits();
    mWidth = std::max(width, 0);
    mHeight = std::max(height, 0);
    AllocBits();
    if (bits) std::memcpy(mBits.get(), bits, PixelCount() * sizeof(uint32_t));
    BitsChanged();
    if (commit) CommitBits();
}

// No buffer is allocated; the first GetBits supplies a zero-filled one. Both flags start set.
void MemoryImage::Create(int width, int height) {
    FreeBits();
    FreePalette();
    mWidth = std::max(width, 0);
    mHeight = std::max(height, 0);
    mHasTrans = true;
    mHasAlpha = true;
    BitsChanged();
}

// Sources in order: the existing buffer, then the palette, then a native copy with at least one
// entry per pixel; failing all three, a zero-filled buffer.
uint32_t* MemoryImage::GetBits() {
    if (mBits) return mBits.get();
    size_t n = PixelCount();
    if (mColorTable) {
        AllocBits();
        // Each pixel takes its table colour: index 3 gives mColorTable[3].
        for (size_t i = 0; i < n; ++i) mBits[i] = mColorTable[mColorIndices[i]];
        FreePalette();
        // The native copy of a palette has one entry per table colour, not per pixel, so it no
        // longer fits once the palette is gone.
        mNativeAlphaData.clear();
    } else if (mNativeAlphaData.size() >= n && n > 0) {
        AllocBits();
        for (size_t i = 0; i < n; ++i) mBits[i] = mNativeFormat.FromNative(mNativeAlphaData[i]);
    } else {
        // No display surface copy exists in software, so an image without data reads as zero.
        AllocBits();
    }
    return mBits.get();
}

// Returns the cached copy when it is already in the requested format. A copy in another format
// that is the only data is first unpacked by GetBits, then converted again.
const uint32_t* MemoryImage::GetNativeAlphaData(const PixelFormat& format) {
    CommitBits();
    if (!mNativeAlphaData.empty() && mNativeFormat == format) return mNativeAlphaData.data();
    if (!mNativeAlphaData.empty() && !mBits && !mColorTable) GetBits();  // repack from the old format
    mNativeFormat = format;
    if (mColorTable) {
        // A palette converts as 256 entries indexed by the colour indices; otherwise there is one
        // entry per pixel, with at least one entry so the returned pointer is never null.
        mNativeAlphaData.resize(256);
        for (int i = 0; i < 256; ++i) mNativeAlphaData[i] = format.ToNative(mColorTable[i]);
    } else {
        const uint32_t* bits = GetBits();
        size_t n = PixelCount();
        mNativeAlphaData.resize(std::max<size_t>(n, 1));
        for (size_t i = 0; i < n; ++i) mNativeAlphaData[i] = format.ToNative(bits[i]);
    }
    return mNativeAlphaData.data();
}

namespace {

// Cuts each row into maximal runs of one class; inside a run of n pixels the bytes count down
// n, n-1, ..., 1, each capped at 255.
template <typename ClassOf>
void BuildRunTable(std::vector<uint8_t>& out, int width, int height, ClassOf classOf) {
    // Rows are scanned right to left so each byte knows how much of its run remains: classes A A B
    // give 2 1 1. A run of 300 gives 45 bytes of 255, then 255 down to 1.
    out.assign(size_t(width) * size_t(height), 0);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = out.data() + size_t(y) * width;
        int x = width - 1;
        int run = 0;
        int prevClass = -1;
        for (; x >= 0; --x) {
            int c = classOf(size_t(y) * width + x);
            run = (c == prevClass) ? run + 1 : 1;
            prevClass = c;
            row[x] = uint8_t(run > 255 ? 255 : run);
        }
    }
}

// 0 for fully transparent, 1 for opaque, 2 for partial alpha.
int AlphaClass(uint32_t p) {
    uint32_t a = p >> 24;
    return a == 0 ? 0 : (a == 255 ? 1 : 2);
}

} // namespace

// Built once and cached; an empty image gives null. A palette image is read through its indices
// without being expanded. mOpaqueRows marks each row whose pixels all have alpha 255.
const uint8_t* MemoryImage::GetRLAlphaData() {
    size_t n = PixelCount();
    if (!mRLAlphaData.empty() || n == 0) return mRLAlphaData.empty() ? nullptr : mRLAlphaData.data();
    auto build = [&](auto alphaAt) {
        BuildRunTable(mRLAlphaData, mWidth, mHeight, [&](size_t i) { return AlphaClass(alphaAt(i)); });
        mOpaqueRows.assign(size_t(mHeight), 1);
        for (int y = 0; y < mHeight; ++y)
            for (int x = 0; x < mWidth && mOpaqueRows[y]; ++x)
                if ((alphaAt(size_t(y) * mWidth + x) >> 24) != 255) mOpaqueRows[y] = 0;
    };
    if (mColorTable) {
        const uint32_t* table = mColorTable.get();
        const uint8_t* idx = mColorIndices.get();
        build([&](size_t i) { return table[idx[i]]; });
    } else {
        const uint32_t* bits = GetBits();
        build([&](size_t i) { return bits[i]; });
    }
    return mRLAlphaData.data();
}

// Classifies each pixel by whether the low 24 bits of its native value are non-zero. The cache is
// reused only while the native copy is in the same format, and with a palette the native entries
// are looked up by colour index.
const uint8_t* MemoryImage::GetRLAdditiveData(const PixelFormat& format) {
    size_t n = PixelCount();
    if (n == 0) return nullptr;
    if (!mRLAdditiveData.empty() && mNativeFormat == format && !mNativeAlphaData.empty())
        return mRLAdditiveData.data();
    const uint32_t* native = GetNativeAlphaData(format);
    if (mColorTable) {
        const uint8_t* idx = mColorIndices.get();
        BuildRunTable(mRLAdditiveData, mWidth, mHeight,
                      [&](size_t i) { return (native[idx[i]] & 0xFFFFFF) != 0 ? 1 : 0; });
    } else {
        BuildRunTable(mRLAdditiveData, mWidth, mHeight,
                      [&](size_t i) { return (native[i] & 0xFFFFFF) != 0 ? 1 : 0; });
    }
    return mRLAdditiveData.data();
}

// Keeps a native copy in the display format and drops the 32-bit buffer, which GetBits can rebuild
// from that copy. With no buffer and no palette there is nothing to convert or drop.
void MemoryImage::PurgeBits() {
    mPurgeBits = true;
    // The same with 3D on: a texture is only a copy, dropped whenever the display is re-initialised or
    // 3D is switched off, so the picture must stay in main memory.
    if (!mBits && !mColorTable) return;
    GetNativeAlphaData(GetDisplayFormat());
    FreeBits();
}

void MemoryImage::DeleteExtraBuffers() {
    // The 32-bit form is ensured first, because the native copy dropped next may be the only
    // source of the picture.
    GetBits();
    mNativeAlphaData.clear();
    mNativeAlphaData.shrink_to_fit();
    mRLAdditiveData.clear();
    mRLAdditiveData.shrink_to_fit();
    mRLAlphaData.clear();
    mRLAlphaData.shrink_to_fit();
    mOpaqueRows.clear();
}

// Detaches from the 3D data so it rebuilds any texture on its next use.
void MemoryImage::ReInit() {
    if (mD3DData) mD3DData->ForgetImage(this);
    mD3DData = nullptr;
    mD3DFlags = 0;
}

void MemoryImage::ReleaseCaches() {
    DeleteExtraBuffers();
    ReInit();
}

// Palettizes first when that is wanted, and returns true only when the bits were purged.
bool MemoryImage::Purge() {
    if (mWantPal) Palettize();
    if (mPurgeBits) {
        PurgeBits();
        return true;
    }
    return false;
}

void MemoryImage::DeleteNativeData() {
    // As in DeleteExtraBuffers, the 32-bit form is made first; the run-length alpha table and
    // opaque rows are kept.
    GetBits();
    mNativeAlphaData.clear();
    mNativeAlphaData.shrink_to_fit();
    mRLAdditiveData.clear();
    mRLAdditiveData.shrink_to_fit();
}

// Returns true when the image is already a palette or becomes one. On the 257th distinct colour it
// returns false, leaving the 32-bit form untouched and discarding the partial table.
bool MemoryImage::Palettize() {
    CommitBits();
    if (mColorTable) return true;
    const uint32_t* bits = GetBits();
    size_t n = PixelCount();
    auto indices = std::make_unique<uint8_t[]>(std::max<size_t>(n, 1));
    auto table = std::make_unique<uint32_t[]>(256);
    // Distinct values sorted for binary search, each with the index it was first given.
    uint32_t sortedValue[256];
    uint8_t sortedIndex[256];
    int count = 0;
    for (size_t i = 0; i < n; ++i) {
        uint32_t v = bits[i];
        // Colours are kept sorted for binary search, each with the index it was given on first
        // sight. After 7, 3, 7 the indices are 0, 1, 0, and the sorted list is 3, 7.
        int pos = int(std::lower_bound(sortedValue, sortedValue + count, v) - sortedValue);
        if (pos < count && sortedValue[pos] == v) {
            indices[i] = sortedIndex[pos];
            continue;
        }
        if (count == 256) return false;  // a 257th colour: stay in 32-bit form
        std::memmove(sortedValue + pos + 1, sortedValue + pos, size_t(count - pos) * sizeof(uint32_t));
        std::memmove(sortedIndex + pos + 1, sortedIndex + pos, size_t(count - pos));
        sortedValue[pos] = v;
        sortedIndex[pos] = uint8_t(count);
        table[count] = v;
        indices[i] = uint8_t(count);
        ++count;
    }
    mColorTable = std::move(table);
    mColorIndices = std::move(indices);
    FreeBits();
    // The per-pixel native copy no longer matches the palette form.
    mNativeAlphaData.clear();
    return true;
}

void MemoryImage::ClearRect(const Rect& rect) {
    // Only the part inside the image is cleared: (-5, 0, 10, 2) on an 8x8 image clears (0, 0, 5,
    // 2).
    Rect r = rect.Intersection(Rect(0, 0, mWidth, mHeight));
    if (r.IsEmpty()) return;
    uint32_t* bits = GetBits();
    for (int y = r.mY; y < r.mY + r.mHeight; ++y)
        std::fill(bits + size_t(y) * mWidth + r.mX, bits + size_t(y) * mWidth + r.mX + r.mWidth, 0u);
    BitsChanged();
}

} // namespace Vexa

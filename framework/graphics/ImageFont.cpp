/*
 * Draws bitmap text from a reference-counted FontData whose layers are selected per font by point
 * size, scale and tags. PrepareLayers builds the active layer list and the font metrics, and where
 * a layer is drawn at a ratio other than 1 it makes a scaled, palettized glyph strip. Setters only
 * mark the list invalid; measuring and drawing call EnsurePrepared first. DrawStringEx queues each
 * glyph of every active layer into one of 256 draw-order buckets in a pool shared by all image
 * fonts and guarded by a mutex. It then draws the buckets in order through Graphics with
 * colourizing on, restoring the context's colour, mode and switch afterwards.
 */
#include "framework/graphics/ImageFont.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "framework/InputLimits.h"
#include "framework/graphics/FontData.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/DebugOutput.h"

namespace Vexa {
namespace {

// Tags are compared in upper case on every add, remove and lookup, so tag matching ignores case.
// The cast to unsigned char keeps negative chars valid for toupper.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// r x v in whole pixels: truncated, and kept within the drawable range whatever the font says.
int Scaled(double r, double v) { return Limits::TruncToDrawRange(r * v); }

// The ratio a layer's glyphs are drawn at: font size against the size the glyphs were made at.
double LayerRatio(const FontLayer& layer, int pointSize, double scale) {
    // For point size 24 at scale 1.0 on a layer made at 12, the ratio is 2.0. A layer with point
    // size 0 uses the scale alone.
    return layer.mPointSize != 0 ? (pointSize * scale) / layer.mPointSize : scale;
}

// One queued glyph draw: the glyph picture, its final position, its source cell, its draw mode and
// its tinted colour.
struct GlyphCommand {
    Image* mImage;
    int mX;
    int mY;
    Rect mSrc;
    int mDrawMode;
    Color mColor;
    int mNext;  // next command of the same bucket, -1 at the end
};

// String drawing of every image font shares one queue: 256 draw-order buckets over a fixed pool.
constexpr int kPoolSize = 4096;
// The pool and bucket arrays below are shared by every ImageFont, so concurrent DrawStringEx calls
// take turns under this lock.
std::mutex gGlyphQueueLock;
GlyphCommand gPool[kPoolSize];
// Index in gPool of the first command of each bucket, or -1 when it is empty. The tail array lets
// a command be appended in constant time, so commands in a bucket keep their insertion order.
int gBucketHead[256];
int gBucketTail[256];

} // namespace

// Takes one reference on the new FontData, which the destructor gives back. The point size starts
// at the descriptor's default, and layers are prepared at once.
ImageFont::ImageFont(VexaAppBase* app, const std::string& descriptorPath) {
    mFontData = new FontData();
    mFontData->Ref();
    mFontData->Load(app, descriptorPath);
    mPointSize = mFontData->mDefaultPointSize;
    PrepareLayers();
}

// The copy shares the FontData, adding a reference. Copying the list of active layers copies the
// shared_ptr of each scaled strip, so both fonts use the same scaled pictures and nothing is
// rebuilt.
ImageFont::ImageFont(const ImageFont& other)
    : Font(other), mFontData(other.mFontData), mPointSize(other.mPointSize), mTagVector(other.mTagVector),
      mActiveListValid(other.mActiveListValid), mActiveLayerList(other.mActiveLayerList), mScale(other.mScale),
      mForceScaledImagesWhite(other.mForceScaledImagesWhite) {
    mFontData->Ref();
}

// The active layers point into the FontData's layers, so they are dropped before the reference
// that keeps those layers alive is released.
ImageFont::~ImageFont() {
    mActiveLayerList.clear();
    if (mFontData) mFontData->DeRef();
}

Font* ImageFont::Duplicate() { return new ImageFont(*this); }

bool ImageFont::IsLoaded() const { return mFontData && mFontData->mInitialized; }

// Metrics are zeroed and the list is marked valid before the load check, so an unloaded font keeps
// an empty list and zero metrics without being rebuilt on every call.
void ImageFont::PrepareLayers() {
    mAscent = 0;
    mAscentPadding = 0;
    mHeight = 0;
    mLineSpacingOffset = 0;
    mActiveLayerList.clear();
    mActiveListValid = true;
    if (!IsLoaded()) return;

    bool first = true;
    for (const auto& owned : mFontData->mFontLayerList) {
        FontLayer& layer = *owned;
        // Point-size window: a maximum of -1 means no upper bound, so a layer with 10..-1 accepts
        // 10 and above.
        if (mPointSize < layer.mMinPointSize) continue;
        if (layer.mMaxPointSize != -1 && mPointSize > layer.mMaxPointSize) continue;
        bool ok = true;
        // Every required tag must be on the font, and no tag of the font may be among the layer's
        // excluded tags. The font's tags are held in upper case.
        for (const std::string& t : layer.mRequiredTags)
            if (std::find(mTagVector.begin(), mTagVector.end(), t) == mTagVector.end()) ok = false;
        for (const std::string& t : mTagVector)
            if (std::find(layer.mExcludedTags.begin(), layer.mExcludedTags.end(), t) != layer.mExcludedTags.end())
                ok = false;
        if (!ok) continue;

        const double r = LayerRatio(layer, mPointSize, mScale);
        ActiveFontLayer active;
        active.mBaseFontLayer = &layer;
        active.mScale = r;
        Image* source = layer.mImage.Get();
        // A scaled copy is made only when the ratio is not 1 and the layer has a picture;
        // otherwise the layer's own picture and rectangles are used directly.
        if (r != 1.0 && source) {
            // The glyphs side by side at the new size; a picture beyond the atlas limit is not built
            // and the layer is left out at this size.
            int64_t totalWidth = 0, maxHeight = 0;
            for (int c = 0; c < 256; ++c) {
                const Rect& src = layer.mCharData[c].mImageRect;
                Rect& dst = active.mScaledCharImageRects[c];
                // Glyphs are laid out left to right. The x offset is capped at the atlas limit so
                // it still fits an int, and negative scaled widths add nothing to the total.
                dst = Rect(int(std::min<int64_t>(totalWidth, Limits::kMaxFontAtlasPixels)), 0,
                           Scaled(r, src.mWidth), Scaled(r, src.mHeight));
                totalWidth += std::max(dst.mWidth, 0);
                maxHeight = std::max<int64_t>(maxHeight, dst.mHeight);
            }
            // Height is taken as at least 1 so that a strip with no height still has its width
            // checked. Skipping the layer here also keeps it out of the metrics below.
            if (totalWidth * std::max<int64_t>(maxHeight, 1) > Limits::kMaxFontAtlasPixels) {
                DebugOutput("Font " + mFontData->mSourceFile + ": glyphs too large at point size " +
                            std::to_string(mPointSize) + "; a layer is left out\r\n");
                continue;
            }
            auto scaled = std::make_shared<MemoryImage>();
            // At least 1x1, so Create always receives a positive size.
            scaled->Create(int(std::max<int64_t>(totalWidth, 1)), int(std::max<int64_t>(maxHeight, 1)));
            const Rect whole(0, 0, scaled->GetWidth(), scaled->GetHeight());
            for (int c = 0; c < 256; ++c) {
                const Rect& src = layer.mCharData[c].mImageRect;
                const Rect& dst = active.mScaledCharImageRects[c];
                // Only glyphs that have a positive size both before and after scaling are
                // stretched, clipped to the whole strip.
                if (src.mWidth > 0 && src.mHeight > 0 && dst.mWidth > 0 && dst.mHeight > 0)
                    scaled->StretchBlt(source, dst, src, whole, Color::White(), 0, false);
            }
            // Setting the three low bytes of each pixel makes the colour white and keeps alpha, so
            // the glyph's colour comes entirely from the tint. BitsChanged then drops caches built
            // from the old pixels.
            if (mForceScaledImagesWhite) {
                uint32_t* bits = scaled->GetBits();
                for (int i = 0, n = scaled->GetWidth() * scaled->GetHeight(); i < n; ++i) bits[i] |= 0x00FFFFFF;
                scaled->BitsChanged();
            }
            // The strip is stored as a palette when it has at most 256 distinct colours; otherwise
            // it stays 32-bit, and the result is not checked.
            scaled->Palettize();
            active.mScaledImage = scaled;
            active.mImage = scaled.get();
        } else {
            active.mImage = source;
            for (int c = 0; c < 256; ++c) active.mScaledCharImageRects[c] = layer.mCharData[c].mImageRect;
        }

        // Ascent and height are the largest over the chosen layers, padding the smallest and
        // spacing the largest. The first layer seeds padding and spacing: with paddings 3 and 5
        // the result is 3, while starting from the initial 0 would give 0.
        mAscent = std::max(mAscent, Scaled(r, layer.mAscent));
        mHeight = std::max(mHeight, Scaled(r, layer.mDefaultHeight));
        const int padding = Scaled(r, layer.mAscentPadding);
        const int spacing = Scaled(r, layer.mLineSpacingOffset);
        mAscentPadding = first ? padding : std::min(mAscentPadding, padding);
        mLineSpacingOffset = first ? spacing : std::max(mLineSpacingOffset, spacing);
        first = false;
        mActiveLayerList.push_back(std::move(active));
    }
}

void ImageFont::EnsurePrepared() {
    if (!mActiveListValid) PrepareLayers();
}

// Width of one mapped character: for each layer, the scaled advance plus the scaled kerning from
// the previous character and the layer spacing; the widest layer wins, and there are 0 layers. The
// sum is scaled once and truncated once: at ratio 1.5, kerning 3 and spacing 0 give 4.
int ImageFont::CharWidthKernMapped(int c, int previous) {
    int width = 0;
    for (const ActiveFontLayer& active : mActiveLayerList) {
        const FontLayer& layer = *active.mBaseFontLayer;
        const double r = active.mScale;
        int w = Scaled(r, layer.mCharData[c].mWidth);
        if (previous >= 0) w += Scaled(r, layer.mCharData[previous].mKerningOffsets[c] + layer.mSpacing);
        width = std::max(width, w);
    }
    return width;
}

int ImageFont::CharWidthKern(char c, char previous) {
    EnsurePrepared();
    if (!IsLoaded()) return 0;
    // A previous char of 0 means there is none, so no kerning is added.
    return CharWidthKernMapped(mFontData->MapChar(c), previous ? mFontData->MapChar(previous) : -1);
}

int ImageFont::CharWidth(char c) { return CharWidthKern(c, 0); }

// Sums in 64 bits and clamps only at the end. Previous starts at -1, so the first character gets
// no kerning.
int ImageFont::StringWidth(const std::string& text) {
    EnsurePrepared();
    if (!IsLoaded()) return 0;
    int64_t width = 0;
    int previous = -1;
    for (char ch : text) {
        int c = mFontData->MapChar(ch);
        width += CharWidthKernMapped(c, previous);
        previous = c;
    }
    return Limits::TruncToDrawRange(double(width));
}

void ImageFont::DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color, const Rect& clip) {
    DrawStringEx(g, x, y, text, color, clip, nullptr, nullptr);
}

void ImageFont::DrawStringEx(Graphics* g, int x, int y, const std::string& text, const Color& color,
                             const Rect& /*clip*/, std::vector<Rect>* drawnRects, int* drawnWidth) {
    EnsurePrepared();
    // Zeroed first so that the early return below reports a width of 0.
    if (drawnWidth) *drawnWidth = 0;
    if (!IsLoaded() || !g) return;

    std::lock_guard<std::mutex> lock(gGlyphQueueLock);
    // The buckets are emptied and the pool is refilled from slot 0 on each call, under the lock.
    std::fill(std::begin(gBucketHead), std::end(gBucketHead), -1);
    std::fill(std::begin(gBucketTail), std::end(gBucketTail), -1);
    int used = 0;

    // Positions are worked out in 64 bits and kept within the drawable range.
    int64_t penX = x;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const int c = mFontData->MapChar(text[i]);
        // The next character supplies this glyph's kerning; the last character has none.
        const int next = i + 1 < n ? mFontData->MapChar(text[i + 1]) : -1;
        int64_t nextPen = penX;
        for (const ActiveFontLayer& active : mActiveLayerList) {
            const FontLayer& layer = *active.mBaseFontLayer;
            const CharData& cd = layer.mCharData[c];
            const double r = active.mScale;
            // gx is the pen plus the scaled layer and glyph x offsets. gy places the glyph's top
            // above the baseline y: with y = 100, ascent 20, glyph offset 2, layer offset 0 and
            // ratio 1, gy = 100 - 18 = 82.
            const int gx = Limits::TruncToDrawRange(double(penX + Scaled(r, double(layer.mOffsetX) + cd.mOffsetX)));
            const int gy = Limits::TruncToDrawRange(
                double(int64_t(y) - Scaled(r, double(layer.mAscent) - cd.mOffsetY - layer.mOffsetY)));
            const int advance = Scaled(r, cd.mWidth);
            const int kern = next >= 0 ? Scaled(r, cd.mKerningOffsets[next] + layer.mSpacing) : 0;

            // For each channel, the layer's multiplier scales the given colour, then its add is
            // applied, with results above 254 giving 255: mult 255, given 128, add 0 gives 128;
            // mult 255, given 255, add 10 gives 255.
            auto channel = [](int mult, int given, int add) {
                int v = mult * given / 255 + add;
                return v > 254 ? 255 : v;
            };
            const Color col(channel(layer.mColorMult.mRed, color.mRed, layer.mColorAdd.mRed),
                            channel(layer.mColorMult.mGreen, color.mGreen, layer.mColorAdd.mGreen),
                            channel(layer.mColorMult.mBlue, color.mBlue, layer.mColorAdd.mBlue),
                            channel(layer.mColorMult.mAlpha, color.mAlpha, layer.mColorAdd.mAlpha));

            // The order is shifted by 128 and clamped to 0..255: order 5 goes to bucket 133 and
            // order -200 to bucket 0. Lower buckets are drawn first, so higher orders end up on
            // top. Within a bucket, glyphs follow string order, then layer order.
            const int order = layer.mBaseOrder + cd.mOrder;
            const int bucket = std::clamp(order + 128, 0, 255);
            const Rect& src = active.mScaledCharImageRects[c];
            // Once the pool holds 4096 commands, further glyphs are neither drawn nor reported in
            // drawnRects, but the pen still advances.
            if (used < kPoolSize) {
                gPool[used] = GlyphCommand{active.mImage, gx, gy, src, layer.mDrawMode, col, -1};
                if (gBucketTail[bucket] < 0) gBucketHead[bucket] = used;
                else gPool[gBucketTail[bucket]].mNext = used;
                gBucketTail[bucket] = used;
                ++used;
                if (drawnRects) drawnRects->push_back(Rect(gx, gy, src.mWidth, src.mHeight));
            }
            // The pen moves by the largest advance plus kerning over the layers. Since nextPen
            // starts at penX, a net negative advance leaves the pen where it was.
            nextPen = std::max<int64_t>(nextPen, penX + advance + kern);
        }
        penX = Limits::TruncToDrawRange(double(nextPen));
    }

    // The caller's colour, mode and switch are saved and restored after the loop. Colourizing
    // makes each command's colour tint its glyph picture.
    const Color oldColor = g->GetColor();
    const int oldMode = g->GetDrawMode();
    const bool oldColorize = g->GetColorizeImages();
    g->SetColorizeImages(true);
    for (int b = 0; b < 256; ++b) {
        for (int k = gBucketHead[b]; k >= 0; k = gPool[k].mNext) {
            const GlyphCommand& cmd = gPool[k];
            // Commands without a picture or with an empty source cell are skipped.
            if (!cmd.mImage || cmd.mSrc.mWidth <= 0 || cmd.mSrc.mHeight <= 0) continue;
            g->SetColor(cmd.mColor);
            // A layer draw mode of -1 keeps the caller's mode.
            g->SetDrawMode(cmd.mDrawMode != -1 ? cmd.mDrawMode : oldMode);
            g->DrawImage(cmd.mImage, cmd.mX, cmd.mY, cmd.mSrc);
        }
    }
    g->SetColor(oldColor);
    g->SetDrawMode(oldMode);
    g->SetColorizeImages(oldColorize);
    // Reports how far the pen moved from x, clamped to the drawable range.
    if (drawnWidth) *drawnWidth = Limits::TruncToDrawRange(double(penX - x));
}

void ImageFont::SetPointSize(int pointSize) {
    // Any change invalidates the active layers; they are rebuilt on the next measure or draw.
    mPointSize = std::clamp(pointSize, 0, Limits::kMaxFontPointSize);
    mActiveListValid = false;
}

int ImageFont::GetPointSize() { return mPointSize; }

void ImageFont::SetScale(double scale) {
    // Negative scales become 0, and scales above the maximum are capped.
    mScale = scale >= 0 ? std::min(scale, Limits::kMaxFontScale) : 0.0;  // NaN gives 0 too
    mActiveListValid = false;
}

int ImageFont::GetDefaultPointSize() { return mFontData ? mFontData->mDefaultPointSize : 0; }

// Returns false on a duplicate tag without invalidating the layers; a new tag invalidates them.
bool ImageFont::AddTag(const std::string& tag) {
    std::string t = Upper(tag);
    if (HasTag(t)) return false;
    mTagVector.push_back(t);
    mActiveListValid = false;
    return true;
}

bool ImageFont::RemoveTag(const std::string& tag) {
    auto it = std::find(mTagVector.begin(), mTagVector.end(), Upper(tag));
    if (it == mTagVector.end()) return false;
    mTagVector.erase(it);
    mActiveListValid = false;
    return true;
}

bool ImageFont::HasTag(const std::string& tag) {
    return std::find(mTagVector.begin(), mTagVector.end(), Upper(tag)) != mTagVector.end();
}

// Returns the string only for a single-valued define; a missing define or a list gives an empty
// string.
std::string ImageFont::GetDefine(const std::string& name) {
    if (!mFontData) return std::string();
    DataElement* e = mFontData->GetDefine(name);
    if (!e || e->IsList()) return std::string();
    return static_cast<SingleDataElement*>(e)->mString;
}

} // namespace Vexa

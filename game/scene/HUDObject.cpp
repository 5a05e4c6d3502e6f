#include "game/scene/HUDObject.h"

#include <cmath>

#include "framework/graphics/CoverProbe.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/ImageTransform.h"
#include "game/core/Helpers.h"
#include "game/scene/ParticleTrail.h"
#include "game/resources/ResourceRegistry.h"
#include "game/core/Truncate.h"
#include "framework/InputLimits.h"

namespace {
// Positions are kept within the drawable range before offsets are added to them, so a sprite
// sent far off screen (a runaway animation key) cannot overflow the integer sums below.
int PixelCoord(float v) { return Vexa::Limits::TruncToDrawRange(v); }
}  // namespace

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

} // namespace

HUDObject::HUDObject(const char* objectName, const char* imageName, int layer, float x, float y, float z,
                     float scaleX, float scaleY, float scaleZ, int srcX, int srcY, int srcWidth, int srcHeight)
    : BaseObject(objectName, layer) {
    Vexa::Image* image = nullptr;
    if (gResourceRegistry && imageName) {
        gResourceRegistry->Load(imageName, RESOURCE_IMAGE);
        image = gResourceRegistry->GetImage(imageName);
    }
    BoundedCopy(imageName, mImageName, 255);
    Init(image, x, y, z, scaleX, scaleY, scaleZ, srcX, srcY, srcWidth, srcHeight);
}

HUDObject::HUDObject(const char* objectName, Vexa::Image* image, int layer, float x, float y, float z, float scaleX,
                     float scaleY, float scaleZ, int srcX, int srcY, int srcWidth, int srcHeight)
    : BaseObject(objectName, layer) {
    Init(image, x, y, z, scaleX, scaleY, scaleZ, srcX, srcY, srcWidth, srcHeight);
}

void HUDObject::Init(Vexa::Image* image, float x, float y, float z, float scaleX, float scaleY, float scaleZ,
                     int srcX, int srcY, int /*srcWidth*/, int /*srcHeight*/) {
    mImage = image;
    mPos = {x, y, z};
    mScale = {scaleX, scaleY, scaleZ};
    mSrcX = srcX;
    mSrcY = srcY;
    // The source size is always the image's, whatever the caller passed.
    mSrcWidth = image ? image->mWidth : 0;
    mSrcHeight = image ? image->mHeight : 0;
}

void HUDObject::Attach(MohoAnim* animation, int startFrame, int endFrame, float delay, float speed, bool loop) {
    mCursor.Attach(animation, startFrame, endFrame, delay, speed, loop);
    if (animation) mVisible = false;
}

bool HUDObject::Update(float dt) {
    if (mCursor.mode == PlayCursor::STOPPED) return true;
    const bool pending = mCursor.pendingShow;
    if (!mCursor.Advance(dt)) return true;  // still waiting for the delay
    if (mCursor.animation && pending) mVisible = true;
    if (mEmitTrail && mCursor.position < mCursor.endPosition) {
        mTrailTimer += dt;
        if (mTrailTimer > mTrailInterval) {
            mTrailTimer -= mTrailInterval;
            new ParticleTrail(this, 0, 0, 0, RandomFloat(0.3f, 0.7f));
        }
    }
    return true;
}

void HUDObject::CellSize(float& w, float& h) const {
    if (mSrcWidth >= 0) {
        w = float(mSrcWidth);
        h = float(mSrcHeight);
        return;
    }
    int iw = mImage ? mImage->mWidth : 0;
    int ih = mImage ? mImage->mHeight : 0;
    if (mFrameCount > 0) {
        if (mCellColumns > 0) iw /= mCellColumns;
        if (mCellRows > 0) ih /= mCellRows;
    }
    w = float(iw);
    h = float(ih);
}

void HUDObject::Draw(Vexa::Graphics* g) {
    if (!mVisible || !g) return;
    if (MohoAnim* anim = mCursor.animation) {
        const float p = mCursor.position;
        if (anim->IsMesh()) {
            if (anim->HasAlpha()) {
                mRed = mGreen = mBlue = 1.0f;
                mAlpha = anim->Alpha(p);
            }
            anim->Draw(g, mImage, p, mPos.x, mPos.y, &mQuad);
        } else {
            anim->Draw(g, mImage, p, mPos.x, mPos.y);
        }
        return;
    }
    if (!mImage) return;
    if (mQuadMode) DrawQuad(g);

    if (mOutline) {
        g->SetColorizeImages(true);
        g->SetColor(Vexa::Color(0, 0, 0, 255));
        DrawImageAt(g, -1, -1);
        DrawImageAt(g, 1, -1);
        DrawImageAt(g, 1, 1);
        DrawImageAt(g, -1, 1);
        g->SetColorizeImages(false);
    } else if (mShadow != 0) {
        g->SetColorizeImages(true);
        g->SetColor(Vexa::Color(0, 0, 0, 255));
        DrawImageAt(g, mShadow, mShadow);
        g->SetColorizeImages(false);
    }

    if (mDrawMode == Vexa::DRAWMODE_NORMAL || mDrawMode == Vexa::DRAWMODE_ADDITIVE) g->SetDrawMode(mDrawMode);
    if (mRed != 1.0f || mGreen != 1.0f || mBlue != 1.0f || mAlpha != 1.0f) {
        g->SetColorizeImages(true);
        g->SetColor(Vexa::Color(ChannelByte(mRed), ChannelByte(mGreen), ChannelByte(mBlue), ChannelByte(mAlpha)));
    }
    DrawImageAt(g, 0, 0);

    g->SetDrawMode(Vexa::DRAWMODE_NORMAL);
    g->SetColorizeImages(false);
    g->SetColor(Vexa::Color::White());
}

// Asked of the sprites that could be opaque (a veil at full strength, a backdrop): the drawing
// requests they make are checked against the area, so the answer follows however they are placed.
bool HUDObject::HidesArea(const Vexa::Rect& area) {
    if (!mVisible || !mImage || mCursor.animation || mQuadMode || mDrawMode != Vexa::DRAWMODE_NORMAL ||
        ChannelByte(mAlpha) != 255 || area.mX < 0 || area.mY < 0 || area.IsEmpty())
        return false;
    Vexa::CoverProbe probe(area.mX + area.mWidth, area.mY + area.mHeight, area);
    Vexa::Graphics g(&probe);
    Draw(&g);
    return probe.Covered();
}

// The stored quad (a trail of a mesh animation) relative to the position, faded by the alpha.
void HUDObject::DrawQuad(Vexa::Graphics* g) {
    auto corner = [this](int k, float u, float v) {
        return Vexa::TriVertex{mQuad.x[k] + mPos.x, mQuad.y[k] + mPos.y, u, v};
    };
    const Vexa::TexturedTriangle tris[2] = {
        {{corner(0, 0, 0), corner(1, 1, 0), corner(2, 1, 1)}},
        {{corner(0, 0, 0), corner(2, 1, 1), corner(3, 0, 1)}},
    };
    const bool colorize = g->GetColorizeImages();
    const Vexa::Color color = g->GetColor();
    g->SetColorizeImages(true);
    g->SetColor(Vexa::Color(255, 255, 255, ChannelByte(mAlpha)));
    g->DrawTrianglesTex(mImage, tris, 2);
    g->SetColorizeImages(colorize);
    g->SetColor(color);
}

void HUDObject::DrawImageAt(Vexa::Graphics* g, int ox, int oy) {
    const bool wholeImage = mSrcX < 0;
    const Vexa::Rect src = wholeImage ? Vexa::Rect(0, 0, mImage->mWidth, mImage->mHeight)
                                      : Vexa::Rect(mSrcX, mSrcY, mSrcWidth, mSrcHeight);
    float w, h;
    CellSize(w, h);
    if (mRotation == 0.0f && mScale.x == 1.0f && mScale.y == 1.0f) {
        const int x0 = PixelCoord(mPos.x - (mAnchor.x + 1.0f) * 0.5f * w) + mOffsetX;
        const int y0 = PixelCoord(mPos.y - h * (mAnchor.y + 1.0f) * 0.5f) + mOffsetY;
        // Unscaled and unturned, the picture sits on whole pixels: a plain blit puts it there
        // exactly, where a sub-pixel blit at a whole coordinate would smear it across two pixels.
        if (mMirror) g->DrawImageMirror(mImage, ox + x0, oy + y0, src, true);
        else g->DrawImage(mImage, ox + x0, oy + y0, src);
        return;
    }
    const float dw = std::fabs(w * mScale.x);
    const float dh = std::fabs(h * mScale.y);
    const int x0 = PixelCoord((dw - w) * 0.5f + mPos.x - dw * (mAnchor.x + 1.0f) * 0.5f) + mOffsetX;
    const int y0 = PixelCoord((dh - h) * 0.5f + mPos.y - dh * (mAnchor.y + 1.0f) * 0.5f) + mOffsetY;
    Vexa::ImageTransform t;
    // Turning by nothing leaves the transform as it was (the scale rebuilds it the same way).
    if (const float angle = mRotation * kDegreesToRadians; angle != 0.0f) t.Rotate(angle);
    t.Scale(std::fabs(mScale.x), std::fabs(mScale.y));
    // Matrix drawing centres the picture on the point it is given: a scaled or turned picture is
    // centred half its unscaled size up and left of where its anchor would put it. The game's
    // effects are placed for exactly that (a spark made at the fuse tip plus its offsets burns
    // on the tip), so the point is (x0, y0) itself.
    g->DrawImageMatrix(mImage, t.GetMatrix(), src, float(ox + x0), float(oy + y0));
}

bool HUDObject::HitTest(int x, int y) {
    float w = float(mSrcWidth), h = float(mSrcHeight);
    if (mSrcWidth < 0) {
        w = mImage ? float(mImage->mWidth) : 0.0f;
        h = mImage ? float(mImage->mHeight) : 0.0f;
    }
    const float sw = std::fabs(w * mScale.x);
    const float sh = std::fabs(h * mScale.y);
    const int left = PixelCoord(mPos.x - sw * (mAnchor.x + 1.0f) * 0.5f);
    const int top = PixelCoord(mPos.y - sh * (mAnchor.y + 1.0f) * 0.5f);
    const int right = PixelCoord(sw + float(left));
    const int bottom = PixelCoord(sh + float(top));
    return left + mOffsetX <= x && x <= right + mOffsetX && top + mOffsetY <= y && y <= bottom + mOffsetY;
}

void HUDObject::GetBounds(int& left, int& top, int& right, int& bottom) {
    float w = float(mSrcWidth), h = float(mSrcHeight);
    if (mSrcWidth < 0) {  // the image's own size, as for hit testing
        w = mImage ? float(mImage->mWidth) : 0.0f;
        h = mImage ? float(mImage->mHeight) : 0.0f;
    }
    left = PixelCoord(mPos.x - w * mScale.x * (mAnchor.x + 1.0f) * 0.5f);
    top = PixelCoord(mPos.y - (mAnchor.y + 1.0f) * 0.5f * h * mScale.y);
    right = PixelCoord(w * mScale.x + float(left));
    bottom = PixelCoord(h * mScale.y + float(top));
}

void HUDObject::SetFrame(float frame) {
    if (mCellRows <= 0 || mCellColumns <= 0 || mFrameCount <= 0 || !mImage) return;
    int index = TruncToInt(frame) % mFrameCount;
    if (index < 0) index += mFrameCount;
    const int cw = mImage->mWidth / mCellColumns;
    const int ch = mImage->mHeight / mCellRows;
    mSrcX = cw * (index % mCellColumns);
    mSrcY = ch * (index / mCellColumns);
    mSrcWidth = cw;
    mSrcHeight = ch;
}

void HUDObject::AdvanceFrame(float delta, bool loop) {
    mCurrentFrame += delta;
    const float count = float(mFrameCount);
    if (loop) {
        if (TruncToInt(mCurrentFrame) < 0) mCurrentFrame += count;
        if (TruncToInt(mCurrentFrame) >= mFrameCount) mCurrentFrame -= count;
    } else {
        if (TruncToInt(mCurrentFrame) < 0) mCurrentFrame = 0;
        if (TruncToInt(mCurrentFrame) >= mFrameCount) mCurrentFrame = count - 1.0f;
        if (mCurrentFrame < 0) mCurrentFrame = 0;
    }
    SetFrame(mCurrentFrame);
}

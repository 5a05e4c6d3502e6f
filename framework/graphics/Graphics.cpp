/*
 * Draws into one destination image through a translation, a clip rectangle, a colour, a draw mode
 * and a font, all kept in the GraphicsState base. PushState and PopState save and restore that
 * state on a stack. Integer calls translate with TX and TY, intersect with the clip and pass the
 * result to the image. Float, rotated, matrix and triangle calls first check every position they
 * will use and drop the whole call if any is out of range. DrawImageTransform picks one of these
 * paths, and DrawImageBox builds a nine-slice box from many DrawImage calls on clipped copies.
 */
#include "framework/graphics/Graphics.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "framework/InputLimits.h"

#include "framework/app/VexaAppBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/display/NativeDisplay.h"

namespace Vexa {

namespace {

// Positions from animations, transforms and fonts may be anything a file said: a float drawing call
// goes on only when every position it gets is finite and within the drawable range.
bool InDrawRange(std::initializer_list<double> values) {
    // A single value out of range rejects the whole set.
    for (double v : values)
        if (!Limits::InDrawRange(v)) return false;
    return true;
}

// Contexts made without a destination draw into this: it has no size and draws nothing.
Image& EmptyImage() {
    // One shared instance serves every context made without a destination.
    static Image empty;
    return empty;
}

// Whether drawing goes to the screen while the display draws it in 3D.
bool IsScreen3D(Image* image) {
    // Without an app or a display, drawing is never treated as 3D.
    if (!gVexaApp || !gVexaApp->mDisplay) return false;
    NativeDisplay* d = gVexaApp->mDisplay;
    return d->Is3D() && d->GetScreenImage() == image;
}

} // namespace

Graphics::Graphics() : Graphics(nullptr) {}

Graphics::Graphics(Image* dest) {
    mDestImage = dest ? dest : &EmptyImage();
    // The clip starts as the whole destination.
    mClipRect = Rect(0, 0, mDestImage->mWidth, mDestImage->mHeight);
}

// Only the state is copied, so the copy starts with an empty saved-state stack.
Graphics::Graphics(const Graphics& other) : GraphicsState(other) {}

Graphics::~Graphics() = default;

// The position is translated but the size is not, and the new clip is intersected with the old
// one, so the clip can only shrink.
void Graphics::ClipRect(int x, int y, int w, int h) { mClipRect = mClipRect.Intersection(Rect(TX(x), TY(y), w, h)); }

// Restores the full destination, dropping every earlier narrowing.
void Graphics::ClearClipRect() { mClipRect = Rect(0, 0, mDestImage->mWidth, mDestImage->mHeight); }

void Graphics::PushState() { mStateStack.push_back(static_cast<const GraphicsState&>(*this)); }

void Graphics::PopState() {
    // Popping with nothing saved leaves the state as it is.
    if (mStateStack.empty()) return;
    static_cast<GraphicsState&>(*this) = mStateStack.back();
    mStateStack.pop_back();
}

void Graphics::FillRect(int x, int y, int w, int h) {
    if (mColor.mAlpha == 0) return;
    Rect r = Rect(TX(x), TY(y), w, h).Intersection(mClipRect);
    if (r.IsEmpty()) return;
    mDestImage->FillRect(r, mColor, mDrawMode);
}

void Graphics::ClearRect(int x, int y, int w, int h) {
    Rect r = Rect(TX(x), TY(y), w, h).Intersection(mClipRect);
    if (r.IsEmpty()) return;
    mDestImage->ClearRect(r);
}

void Graphics::DrawRect(int x, int y, int w, int h) {
    if (mColor.mAlpha == 0 || w < 0 || h < 0) return;
    int tx = TX(x), ty = TY(y);
    // The outline covers both end columns and rows, w+1 by h+1 pixels.
    Rect outline(tx, ty, w + 1, h + 1);
    Rect clipped = outline.Intersection(mClipRect);
    if (clipped.IsEmpty()) return;
    if (clipped == outline) {
        mDestImage->DrawRect(Rect(tx, ty, w, h), mColor, mDrawMode);
        return;
    }
    // When partly clipped, the four edges are filled separately. Top and bottom span the full
    // width; the sides skip the corners. For w=4, h=2 at (0,0) this gives (0,0,5,1), (0,2,5,1),
    // (0,1,1,1) and (4,1,1,1).
    const Rect edges[4] = {Rect(tx, ty, w + 1, 1), Rect(tx, ty + h, w + 1, 1), Rect(tx, ty + 1, 1, h - 1),
                           Rect(tx + w, ty + 1, 1, h - 1)};
    for (const Rect& e : edges) {
        Rect r = e.Intersection(mClipRect);
        if (!r.IsEmpty()) mDestImage->FillRect(r, mColor, mDrawMode);
    }
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
    // Translation is applied in double, so large offsets do not wrap.
    double ax = double(x1) + mTransX, ay = double(y1) + mTransY;
    double bx = double(x2) + mTransX, by = double(y2) + mTransY;
    const Rect& c = mClipRect;
    if (c.IsEmpty()) return;
    // Clip in x: order by x, drop lines wholly outside, move outside end points onto the edge.
    double left = c.mX, right = c.mX + c.mWidth - 1;
    if (ax > bx) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    if (bx < left || ax > right) return;
    // The inequality test skips the division for vertical lines, which already passed the range
    // test.
    if (ax < left && bx != ax) {
        ay += (left - ax) * (by - ay) / (bx - ax);
        ax = left;
    }
    if (bx > right && bx != ax) {
        by += (right - bx) * (by - ay) / (bx - ax);
        bx = right;
    }
    double top = c.mY, bottom = c.mY + c.mHeight - 1;
    // After x clipping the ends are put back in y order, because the x sort may have left them
    // reversed.
    if (ay > by) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    if (by < top || ay > bottom) return;
    if (ay < top && by != ay) {
        ax += (top - ay) * (bx - ax) / (by - ay);
        ay = top;
    }
    if (by > bottom && by != ay) {
        bx += (bottom - by) * (bx - ax) / (by - ay);
        by = bottom;
    }
    // The clipped end points can be fractional.
    mDestImage->DrawLine(ax, ay, bx, by, mColor, mDrawMode);
}

void Graphics::DrawImage(Image* image, int x, int y) {
    if (!image) return;
    DrawImage(image, x, y, Rect(0, 0, image->mWidth, image->mHeight));
}

void Graphics::DrawImage(Image* image, int x, int y, const Rect& sr) {
    // A source rectangle reaching outside the image draws nothing.
    if (!image || sr.mX < 0 || sr.mY < 0 || sr.mX + sr.mWidth > image->mWidth || sr.mY + sr.mHeight > image->mHeight)
        return;
    Rect dest(TX(x), TY(y), sr.mWidth, sr.mHeight);
    Rect c = dest.Intersection(mClipRect);
    if (c.mWidth < 1 || c.mHeight < 1) return;
    // The source moves by however much the clip cut from the left and top: a destination x of -5
    // clipped at 0 starts 5 source columns in.
    Rect s(sr.mX + (c.mX - dest.mX), sr.mY + (c.mY - dest.mY), c.mWidth, c.mHeight);
    mDestImage->Blt(image, c.mX, c.mY, s, ImageColor(), mDrawMode);
}

void Graphics::DrawImageMirror(Image* image, int x, int y, const Rect& sr, bool mirror) {
    if (!mirror) {
        DrawImage(image, x, y, sr);
        return;
    }
    if (!image || sr.mX < 0 || sr.mY < 0 || sr.mX + sr.mWidth > image->mWidth || sr.mY + sr.mHeight > image->mHeight)
        return;
    Rect dest(TX(x), TY(y), sr.mWidth, sr.mHeight);
    Rect c = dest.Intersection(mClipRect);
    if (c.mWidth < 1 || c.mHeight < 1) return;
    // The visible part of a mirrored picture comes from the opposite side of the source.
    Rect s(sr.mX + sr.mWidth + dest.mX - c.mX - c.mWidth, sr.mY + (c.mY - dest.mY), c.mWidth, c.mHeight);
    mDestImage->BltMirror(image, c.mX, c.mY, s, ImageColor(), mDrawMode);
}

void Graphics::DrawImageMirror(Image* image, int x, int y, bool mirror) {
    if (!image) return;
    DrawImageMirror(image, x, y, Rect(0, 0, image->mWidth, image->mHeight), mirror);
}

void Graphics::DrawImage(Image* image, int x, int y, int w, int h) {
    if (!image) return;
    DrawImage(image, Rect(x, y, w, h), Rect(0, 0, image->mWidth, image->mHeight));
}

void Graphics::DrawImage(Image* image, const Rect& destRect, const Rect& srcRect) {
    if (!image) return;
    Rect d(TX(destRect.mX), TY(destRect.mY), destRect.mWidth, destRect.mHeight);
    // Only the position is translated here; clipping and scaling are left to StretchBlt.
    mDestImage->StretchBlt(image, d, srcRect, mClipRect, ImageColor(), mDrawMode, mFastStretch);
}

void Graphics::DrawImageF(Image* image, float x, float y) {
    if (!image) return;
    DrawImageF(image, x, y, Rect(0, 0, image->mWidth, image->mHeight));
}

void Graphics::DrawImageF(Image* image, float x, float y, const Rect& srcRect) {
    // The translated position is checked, the same position that is drawn.
    if (!image || !InDrawRange({double(x) + mTransX, double(y) + mTransY})) return;
    mDestImage->BltF(image, x + mTransX, y + mTransY, srcRect, mClipRect, ImageColor(), mDrawMode);
}

void Graphics::DrawImageRotated(Image* image, float x, float y, double angle, float centerX, float centerY,
                                const Rect* srcRect) {
    // The centre is relative to the picture, so it is checked without translation.
    if (!image || !std::isfinite(angle) || !InDrawRange({double(x) + mTransX, double(y) + mTransY, centerX, centerY}))
        return;
    Rect sr = srcRect ? *srcRect : Rect(0, 0, image->mWidth, image->mHeight);
    mDestImage->BltRotated(image, x + mTransX, y + mTransY, sr, mClipRect, ImageColor(), mDrawMode, angle, centerX,
                           centerY);
}

void Graphics::DrawImageMatrix(Image* image, const Matrix3& matrix, const Rect& srcRect, float x, float y) {
    if (!image) return;
    // The picture's corners, centred on the point, as the matrix places them.
    const double w = srcRect.mWidth / 2.0, h = srcRect.mHeight / 2.0;
    for (double cx : {-w, w})
        for (double cy : {-h, h}) {
            const double px = matrix.m[0][0] * cx + matrix.m[0][1] * cy + matrix.m[0][2] + x + mTransX;
            const double py = matrix.m[1][0] * cx + matrix.m[1][1] * cy + matrix.m[1][2] + y + mTransY;
            if (!InDrawRange({px, py, matrix.m[2][0], matrix.m[2][1], matrix.m[2][2]})) return;
        }
    mDestImage->BltMatrix(image, x + mTransX, y + mTransY, matrix, mClipRect, ImageColor(), mDrawMode, srcRect,
                          mLinearBlend);
}

void Graphics::DrawImageTransform(Image* image, const ImageTransform& t, const Rect& sr, float x, float y) {
    if (!image) return;
    float w = float(sr.mWidth), h = float(sr.mHeight);
    // Complex transforms, and any drawing onto a screen shown in 3D, always take the matrix path.
    if (t.mComplex || IsScreen3D(mDestImage)) {
        DrawImageMatrix(image, t.GetMatrix(), sr, x, y);
    } else if (t.mHaveRot) {
        // The rotation centre is the pivot measured from the picture's centre, and 0.5 rounds to
        // the nearest pixel.
        float cx = w / 2 - t.mPivotX, cy = h / 2 - t.mPivotY;
        DrawImageRotated(image, t.mTransX + x - cx + 0.5f, t.mTransY + y - cy + 0.5f, t.mRot, cx, cy, &sr);
    } else if (!t.mHaveScale) {
        // The picture is centred on the pivot: for w=10, no pivot or translation and x=100, it is
        // drawn at 95.5.
        DrawImageF(image, t.mTransX + t.mPivotX + x - w / 2 + 0.5f, t.mTransY + t.mPivotY + y - h / 2 + 0.5f, sr);
    } else {
        // For w=10, scale 2 and x=100, dx is 90 and dw is 20; values are checked before they are
        // truncated to int.
        const double dx = t.mTransX + x - w / 2 * t.mScaleX, dy = t.mTransY + y - h / 2 * t.mScaleY;
        const double dw = w * t.mScaleX, dh = h * t.mScaleY;
        if (!InDrawRange({dx, dy, dw, dh})) return;
        DrawImage(image, Rect(int(dx), int(dy), int(dw), int(dh)), sr);
    }
}

void Graphics::DrawTrianglesTex(Image* image, const TexturedTriangle* tris, int count) {
    if (!image || !tris) return;
    // Every vertex is checked before anything is drawn, and texture coordinates have their own
    // bound. The translation is passed along instead of being added here.
    for (int i = 0; i < count; ++i)
        for (const TriVertex& v : tris[i].mVertex) {
            if (!InDrawRange({double(v.x) + mTransX, double(v.y) + mTransY})) return;
            if (!(std::fabs(v.u) <= Limits::kMaxTextureCoordinate && std::fabs(v.v) <= Limits::kMaxTextureCoordinate))
                return;
        }
    mDestImage->BltTriangles(image, tris, count, mClipRect, ImageColor(), mDrawMode, mTransX, mTransY, mLinearBlend);
}

void Graphics::DrawImageBox(const Rect& destRect, Image* image) {
    if (!image) return;
    DrawImageBox(Rect(0, 0, image->mWidth, image->mHeight), destRect, image);
}

void Graphics::DrawImageBox(const Rect& sr, const Rect& dr, Image* image) {
    if (!image || sr.mWidth <= 0 || sr.mHeight <= 0) return;
    // Corners are a third of the source each way, and the middle takes the rest: width 30 gives 10
    // and 10, width 31 gives 10 and 11.
    const int cw = sr.mWidth / 3, ch = sr.mHeight / 3;
    const int mw = sr.mWidth - 2 * cw, mh = sr.mHeight - 2 * ch;
    const int right = dr.mX + dr.mWidth - cw, bottom = dr.mY + dr.mHeight - ch;
    const int srcRight = sr.mX + sr.mWidth - cw, srcBottom = sr.mY + sr.mHeight - ch;
    // Corners go through the ordinary clip. When the box is narrower than two corners they overlap
    // and no edges are drawn.
    DrawImage(image, dr.mX, dr.mY, Rect(sr.mX, sr.mY, cw, ch));
    DrawImage(image, right, dr.mY, Rect(srcRight, sr.mY, cw, ch));
    DrawImage(image, dr.mX, bottom, Rect(sr.mX, srcBottom, cw, ch));
    DrawImage(image, right, bottom, Rect(srcRight, srcBottom, cw, ch));
    const int spaceW = dr.mWidth - 2 * cw, spaceH = dr.mHeight - 2 * ch;
    if (spaceW > 0 && mw > 0) {
        // The middle strip is tiled enough times to cover the space, with the last tile cut by the
        // copy's clip: a 25-pixel space with 10-pixel tiles needs 3.
        int n = (spaceW + mw - 1) / mw;
        // Copies keep this context's translation and clip, and ClipRect narrows them further, so
        // no tile spills past its strip.
        Graphics top(*this), bot(*this);
        top.ClipRect(dr.mX + cw, dr.mY, spaceW, ch);
        bot.ClipRect(dr.mX + cw, bottom, spaceW, ch);
        for (int i = 0; i < n; ++i) {
            top.DrawImage(image, dr.mX + cw + i * mw, dr.mY, Rect(sr.mX + cw, sr.mY, mw, ch));
            bot.DrawImage(image, dr.mX + cw + i * mw, bottom, Rect(sr.mX + cw, srcBottom, mw, ch));
        }
    }
    if (spaceH > 0 && mh > 0) {
        int n = (spaceH + mh - 1) / mh;
        Graphics lft(*this), rgt(*this);
        lft.ClipRect(dr.mX, dr.mY + ch, cw, spaceH);
        rgt.ClipRect(right, dr.mY + ch, cw, spaceH);
        for (int i = 0; i < n; ++i) {
            lft.DrawImage(image, dr.mX, dr.mY + ch + i * mh, Rect(sr.mX, sr.mY + ch, cw, mh));
            rgt.DrawImage(image, right, dr.mY + ch + i * mh, Rect(srcRight, sr.mY + ch, cw, mh));
        }
    }
    if (spaceW > 0 && spaceH > 0 && mw > 0 && mh > 0) {
        // The centre is tiled in both directions within its own clipped copy.
        Graphics mid(*this);
        mid.ClipRect(dr.mX + cw, dr.mY + ch, spaceW, spaceH);
        int nx = (spaceW + mw - 1) / mw, ny = (spaceH + mh - 1) / mh;
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i)
                mid.DrawImage(image, dr.mX + cw + i * mw, dr.mY + ch + j * mh, Rect(sr.mX + cw, sr.mY + ch, mw, mh));
    }
}

void Graphics::DrawString(const std::string& text, int x, int y) {
    // Without a font, nothing is drawn; the font gets the current colour and clip.
    if (mFont) mFont->DrawString(this, x, y, text, mColor, mClipRect);
}

} // namespace Vexa

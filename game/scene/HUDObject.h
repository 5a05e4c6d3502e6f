#pragma once

#include <string>

#include "game/scene/BaseObject.h"
#include "game/anim/MohoAnim.h"
#include "game/anim/PlayCursor.h"
#include "game/core/Vec3.h"

namespace Vexa {
class Graphics;
class Image;
} // namespace Vexa

// The game's sprite: an image placed, anchored, scaled, turned, tinted and optionally played
// through a keyframe animation. Screens keep pointers to their sprites and change the public
// fields every tick; particles and wipes make sprites for what they show.
class HUDObject : public BaseObject {
public:
    // Loads the image by name through the resource registry (not while it is locked).
    HUDObject(const char* objectName, const char* imageName, int layer, float x, float y, float z, float scaleX,
              float scaleY, float scaleZ, int srcX, int srcY, int srcWidth, int srcHeight);
    // Takes an image the caller already has; usable during updates.
    HUDObject(const char* objectName, Vexa::Image* image, int layer, float x, float y, float z, float scaleX,
              float scaleY, float scaleZ, int srcX, int srcY, int srcWidth, int srcHeight);

    // Plays `animation` from startFrame to endFrame after `delay`; the sprite is hidden until the
    // delay has run out.
    void Attach(MohoAnim* animation, int startFrame, int endFrame, float delay, float speed, bool loop);

    bool Update(float dt) override;
    void Draw(Vexa::Graphics* g) override;
    bool HidesArea(const Vexa::Rect& area) override;
    // Whether (x, y) lies on the drawn rectangle, both edges included.
    virtual bool HitTest(int x, int y);
    // The drawn rectangle without the pixel offset.
    virtual void GetBounds(int& left, int& top, int& right, int& bottom);

    // Sprite sheets: shows cell `frame` (modulo the frame count) of a rows x columns grid.
    void SetFrame(float frame);
    // Moves the current frame by delta, wrapping (loop) or clamping it to the frame count.
    void AdvanceFrame(float delta, bool loop);

    bool mVisible = true;
    bool mOutline = false;
    bool mMirror = false;
    bool mQuadMode = false;
    bool mEmitTrail = false;
    int mCellRows = 0;
    int mCellColumns = 0;
    int mFrameCount = 0;
    float mCurrentFrame = 0;
    char mImageName[256] = {};
    int mSrcX = 0;
    int mSrcY = 0;
    int mSrcWidth = 0;
    int mSrcHeight = 0;
    int mOffsetX = 0;
    int mOffsetY = 0;
    Vec3 mPos;
    Vec3 mScale;
    float mRotation = 0;
    Vec3 mAnchor{-1.0f, -1.0f, 0.0f};
    float mRed = 1.0f;
    float mGreen = 1.0f;
    float mBlue = 1.0f;
    float mAlpha = 1.0f;
    int mShadow = 0;
    int mDrawMode = 0;
    QuadCorners mQuad;
    float mTrailTimer = 0;
    float mTrailInterval = 0;
    Vexa::Image* mImage = nullptr;
    PlayCursor mCursor;

private:
    void Init(Vexa::Image* image, float x, float y, float z, float scaleX, float scaleY, float scaleZ, int srcX,
              int srcY, int srcWidth, int srcHeight);
    // The size one picture of the sprite takes before scaling: the source rectangle's, or with a
    // negative source width the image's (one cell of it for a sprite sheet).
    void CellSize(float& w, float& h) const;
    void DrawQuad(Vexa::Graphics* g);
    void DrawImageAt(Vexa::Graphics* g, int ox, int oy);
};

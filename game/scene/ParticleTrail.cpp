/*
 * Makes a still, fading copy of a sprite: the constructor copies the source's image, layer,
 * position, scale, tint and alpha into a new centred sprite that this object owns and deletes.
 * Each update moves the copy by its velocity and lowers its alpha, and returns false at alpha 0 so
 * the scene list's update pass deletes it.
 */
#include "game/scene/ParticleTrail.h"

#include "game/scene/HUDObject.h"

ParticleTrail::ParticleTrail(HUDObject* source, float velocityX, float velocityY, float /*unused*/, float fadeRate)
    : BaseObject("ParticleTrail", 0), mVelocityX(velocityX), mVelocityY(velocityY), mFadeRate(fadeRate) {
    mSprite = new HUDObject("PTrail", source->mImage, source->mLayer, source->mPos.x, source->mPos.y, source->mPos.z,
                            source->mScale.x, source->mScale.y, source->mScale.z, -1, -1, -1, -1);
    mSprite->mAnchor = {0, 0, 0};
    mSprite->mRed = source->mRed;
    mSprite->mGreen = source->mGreen;
    mSprite->mBlue = source->mBlue;
    mSprite->mAlpha = source->mAlpha;
    mAlpha = source->mAlpha;
    // A mesh-animated source is drawn through its quad corners, so the copy takes those corners
    // and is moved by them instead of by its position.
    mMesh = source->mCursor.animation && source->mCursor.animation->IsMesh();
    if (mMesh) {
        mSprite->mQuad = source->mQuad;
        mSprite->mQuadMode = true;
    }
}

ParticleTrail::~ParticleTrail() { delete mSprite; }

bool ParticleTrail::Update(float dt) {
    // Velocity is in pixels per thirtieth of a second: with dt 0.01 and a velocity of 2, the copy
    // moves 0.6 pixels.
    const float dx = dt * mVelocityX * 30;
    const float dy = dt * mVelocityY * 30;
    if (mMesh) {
        for (int i = 0; i < 4; ++i) {
            mSprite->mQuad.x[i] += dx;
            mSprite->mQuad.y[i] += dy;
        }
    } else {
        mSprite->mPos.x += dx;
        mSprite->mPos.y += dy;
    }
    // mFadeRate is alpha lost per second: alpha 0.5 at rate 0.5 lasts one second.
    mAlpha -= dt * mFadeRate;
    if (mAlpha < 0)
        mAlpha = 0;
    mSprite->mAlpha = mAlpha;
    return mAlpha > 0;
}

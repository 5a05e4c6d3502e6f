#pragma once

#include <cstddef>
#include <string>

#include "game/anim/KeyTrack.h"

namespace Vexa {
class Graphics;
class Image;
} // namespace Vexa

// Four corners of a drawn quadrilateral: top left, top right, bottom right, bottom left.
struct QuadCorners {
    float x[4] = {};
    float y[4] = {};
};

// One animation exported from the authoring tool as keyframe text: channels of keys over a
// normalized time 0..1. A transform animation moves, turns and scales a whole picture; a mesh
// animation moves its four corners independently and may fade it. The animation owns no picture
// and no play position: players keep both and ask for values at their position, so one
// animation can serve several players.
class MohoAnim {
public:
    enum Channel : int {
        CORNER1_X, CORNER1_Y, CORNER2_X, CORNER2_Y, CORNER3_X, CORNER3_Y, CORNER4_X, CORNER4_Y,
        ALPHA, TRANSLATION_X, TRANSLATION_Y, ROTATION, SCALE_X, SCALE_Y,
        CHANNEL_COUNT
    };

    // Every byte of an animation file is stored XORed with this key.
    static constexpr unsigned char kDataKey = 0x3B;

    // An empty animation: every value is 0, a transform animation without alpha.
    MohoAnim() = default;
    // Reads and parses a scrambled ".fb" file (path relative to the working folder, either slash,
    // any case). A file that cannot be read leaves the animation empty.
    explicit MohoAnim(const std::string& path);

    // Parses already unscrambled keyframe text into this animation.
    void Parse(const char* text, size_t length);

    float Evaluate(int channel, float p) const;

    // Screen values at position p: the tool's units turned into pixels of the 800 x 600 scene.
    float CornerX(int corner, float p) const;  // corner 1..4
    float CornerY(int corner, float p) const;
    float TranslationX(float p) const;
    float TranslationY(float p) const;
    float Rotation(float p) const;  // degrees
    float ScaleX(float p) const { return Evaluate(SCALE_X, p); }
    float ScaleY(float p) const { return Evaluate(SCALE_Y, p); }
    float Alpha(float p) const { return Evaluate(ALPHA, p); }
    bool IsMesh() const { return mMesh; }
    bool HasAlpha() const { return mHasAlpha; }
    // Whether the file could be read (a missing file gives an empty animation, not an error).
    bool IsLoaded() const { return mLoaded; }

    // Draws the whole image as the animation shows it at p, relative to the base point (bx, by).
    // For a mesh animation the drawn corners are written to `drawn` when given.
    void Draw(Vexa::Graphics* g, Vexa::Image* image, float p, float bx, float by, QuadCorners* drawn = nullptr) const;
    // The four mesh corners at p, offset by the base point.
    QuadCorners Corners(float p, float bx, float by) const;

    bool mMesh = false;
    bool mHasAlpha = false;
    KeyTrack mChannels[CHANNEL_COUNT];
    int mFrameStart = 0;
    int mFrameEnd = 0;
    bool mLoaded = false;
};

/*
 * Loads a scrambled keyframe file, unscrambles it and parses it into channels. It then turns
 * channel values at a play position into scene pixels and draws a picture from them. A transform
 * animation is drawn as one image under a rotation and scale matrix. A mesh animation is drawn as
 * two textured triangles spanning its four corners, optionally faded.
 */
#include "game/anim/MohoAnim.h"

#include <cstdint>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/ImageTransform.h"
#include "framework/graphics/imagelib/ImageLib.h"
#include "framework/platform/Paths.h"
#include "game/core/Helpers.h"
#include "game/core/Truncate.h"

namespace {

// The tool's stage is 2.6 units wide for the mesh and 2.8 for translations, 2 units high, y up.
constexpr float kCornerXScale = 0.3846154f;
constexpr float kTranslationXScale = 0.35714287f;
constexpr float kSceneWidth = 800.0f;
constexpr float kSceneHeight = 600.0f;

// Maps tool y, which points up over -1..1, to scene y, which points down. For example, 1 becomes
// 0, 0 becomes 300 and -1 becomes 600.
float SceneY(float v) { return (1.0f - v) * 0.5f * kSceneHeight; }

} // namespace

MohoAnim::MohoAnim(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!Vexa::ImageLib::ReadFileBytes(Vexa::ResolvePath(path), bytes)) {
        DebugTrace("Cannot read animation [%s]", path.c_str());
        return;
    }
    // Every byte is unscrambled in place before parsing. mLoaded is set even if the text later
    // yields no channels.
    for (uint8_t& b : bytes) b ^= kDataKey;
    mLoaded = true;
    Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

float MohoAnim::Evaluate(int channel, float p) const {
    // An out-of-range channel reads as 0, like an empty track.
    if (channel < 0 || channel >= CHANNEL_COUNT) return 0.0f;
    return mChannels[channel].Evaluate(p);
}

float MohoAnim::CornerX(int corner, float p) const {
    if (corner < 1 || corner > 4) return 0.0f;
    // Corner channels alternate x and y, so corner k's x is at 2(k-1). A tool value of -1.3 maps
    // to 0, 0 maps to 400 and 1.3 maps to 800.
    return (Evaluate(CORNER1_X + 2 * (corner - 1), p) + 1.3f) * kCornerXScale * kSceneWidth;
}

float MohoAnim::CornerY(int corner, float p) const {
    if (corner < 1 || corner > 4) return 0.0f;
    return SceneY(Evaluate(CORNER1_Y + 2 * (corner - 1), p));
}

float MohoAnim::TranslationX(float p) const {
    // Uses the wider 2.8-unit stage: -1.4 maps to 0 and 1.4 maps to 800.
    return (Evaluate(TRANSLATION_X, p) + 1.4f) * kTranslationXScale * kSceneWidth;
}

float MohoAnim::TranslationY(float p) const { return SceneY(Evaluate(TRANSLATION_Y, p)); }

// Maps -1..1 to -180..180 degrees, so 0 means no turn.
float MohoAnim::Rotation(float p) const { return (Evaluate(ROTATION, p) + 1.0f) * 0.5f * 360.0f - 180.0f; }

QuadCorners MohoAnim::Corners(float p, float bx, float by) const {
    QuadCorners q;
    for (int k = 0; k < 4; ++k) {
        q.x[k] = CornerX(k + 1, p) + bx;
        q.y[k] = CornerY(k + 1, p) + by;
    }
    return q;
}

void MohoAnim::Draw(Vexa::Graphics* g, Vexa::Image* image, float p, float bx, float by, QuadCorners* drawn) const {
    if (!g || !image) return;
    if (!mMesh) {
        Vexa::ImageTransform t;
        // The matrix wants radians, so degrees are multiplied by pi/180.
        t.Rotate(Rotation(p) * 3.14159265358979f / 180.0f);
        t.Scale(ScaleX(p), ScaleY(p));
        g->DrawImageMatrix(image, t.GetMatrix(), Vexa::Rect(0, 0, image->mWidth, image->mHeight),
                           bx + TranslationX(p), by + TranslationY(p));
        return;
    }
    QuadCorners q = Corners(p, bx, by);
    if (drawn) *drawn = q;
    auto corner = [&q](int k, float u, float v) { return Vexa::TriVertex{q.x[k], q.y[k], u, v}; };
    // Corners run clockwise from top left. The triangles 0-1-2 and 0-2-3 map the whole texture
    // onto the quad.
    const Vexa::TexturedTriangle tris[2] = {
        {{corner(0, 0, 0), corner(1, 1, 0), corner(2, 1, 1)}},
        {{corner(0, 0, 0), corner(2, 1, 1), corner(3, 0, 1)}},
    };
    // The colour and colorize state are saved and put back so that the fade tint does not leak
    // into later drawing.
    const Vexa::Color oldColor = g->GetColor();
    const bool oldColorize = g->GetColorizeImages();
    g->SetColorizeImages(true);
    g->SetColor(Vexa::Color(255, 255, 255, mHasAlpha ? ChannelByte(Alpha(p)) : 255));
    g->DrawTrianglesTex(image, tris, 2);
    g->SetColorizeImages(oldColorize);
    g->SetColor(oldColor);
}

// The span rasteriser against a plain one that tests every pixel of the bounding box with the same
// edge functions, fill rule, texture mapping and painter: the drawn pixels must be identical.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "CodePaths.h"
#include "GraphicsTestUtil.h"
#include "framework/graphics/PixelPainter.h"
#include "framework/graphics/SourcePixels.h"
#include "framework/graphics/Transform.h"

using namespace Vexa;
using namespace Vexa::Test;

namespace {

struct RefSampler {
    SourcePixels& mPixels;
    int mWidth, mHeight;
    Rect mLimit;
    bool mBilinear;

    uint32_t Sample(double u, double v) const {
        double su = u * mWidth, sv = v * mHeight;
        int lx = mLimit.mX, hx = mLimit.mX + mLimit.mWidth - 1;
        int ly = mLimit.mY, hy = mLimit.mY + mLimit.mHeight - 1;
        if (!mBilinear) {
            int ix = std::clamp(int(std::floor(std::clamp(su, -1e6, 1e6))), lx, hx);
            int iy = std::clamp(int(std::floor(std::clamp(sv, -1e6, 1e6))), ly, hy);
            return mPixels.At(ix, iy);
        }
        double bu = std::clamp(su - 0.5, -1e6, 1e6), bv = std::clamp(sv - 0.5, -1e6, 1e6);
        int ix = int(std::floor(bu)), iy = int(std::floor(bv));
        uint32_t fx = uint32_t((bu - ix) * 256), fy = uint32_t((bv - iy) * 256);
        int x0 = std::clamp(ix, lx, hx), x1 = std::clamp(ix + 1, lx, hx);
        int y0 = std::clamp(iy, ly, hy), y1 = std::clamp(iy + 1, ly, hy);
        uint32_t p[4] = {mPixels.At(x0, y0), mPixels.At(x1, y0), mPixels.At(x0, y1), mPixels.At(x1, y1)};
        uint32_t w[4] = {(256 - fx) * (256 - fy), fx * (256 - fy), (256 - fx) * fy, fx * fy};
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            uint32_t sum = 32768;
            for (int k = 0; k < 4; ++k) sum += w[k] * ((p[k] >> shift) & 0xFF);
            out |= std::min<uint32_t>(sum >> 16, 255) << shift;
        }
        return out;
    }
};

// Every pixel centre of the bounding box through three edge functions and barycentric weights.
void RefTriangle(MemoryImage& dest, const Rect& area, const TriVertex (&vin)[3], float tx, float ty,
                 const RefSampler& sampler, const PixelPainter& painter) {
    double x[3], y[3];
    for (int i = 0; i < 3; ++i) {
        x[i] = double(vin[i].x) + tx;
        y[i] = double(vin[i].y) + ty;
        // A triangle reaching beyond int pixel positions is not drawn at all.
        if (!(std::fabs(x[i]) <= double(1 << 30) && std::fabs(y[i]) <= double(1 << 30))) return;
    }
    double area2 = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    if (area2 == 0) return;
    int order[3] = {0, 1, 2};
    if (area2 < 0) std::swap(order[1], order[2]);
    double X[3], Y[3], U[3], V[3];
    for (int i = 0; i < 3; ++i) {
        X[i] = x[order[i]];
        Y[i] = y[order[i]];
        U[i] = vin[order[i]].u;
        V[i] = vin[order[i]].v;
    }
    double a2 = std::fabs(area2);
    int minX = std::max(area.mX, int(std::ceil(std::min({X[0], X[1], X[2]}))));
    int maxX = std::min(area.mX + area.mWidth - 1, int(std::floor(std::max({X[0], X[1], X[2]}))));
    int minY = std::max(area.mY, int(std::ceil(std::min({Y[0], Y[1], Y[2]}))));
    int maxY = std::min(area.mY + area.mHeight - 1, int(std::floor(std::max({Y[0], Y[1], Y[2]}))));
    bool topLeft[3];
    for (int i = 0; i < 3; ++i) {
        int j = (i + 1) % 3;
        double ex = X[j] - X[i], ey = Y[j] - Y[i];
        topLeft[i] = (ey == 0 && ex > 0) || ey < 0;
    }
    auto edge = [&](int i, double px, double py) {
        int j = (i + 1) % 3;
        return (X[j] - X[i]) * (py - Y[i]) - (Y[j] - Y[i]) * (px - X[i]);
    };
    uint32_t* bits = dest.GetBits();
    for (int py = minY; py <= maxY; ++py)
        for (int px = minX; px <= maxX; ++px) {
            double e[3];
            bool inside = true;
            for (int i = 0; i < 3 && inside; ++i) {
                e[i] = edge(i, px, py);
                if (e[i] < 0 || (e[i] == 0 && !topLeft[i])) inside = false;
            }
            if (!inside) continue;
            double w0 = e[1] / a2, w1 = e[2] / a2, w2 = e[0] / a2;
            double u = w0 * U[0] + w1 * U[1] + w2 * U[2];
            double v = w0 * V[0] + w1 * V[1] + w2 * V[2];
            painter.Put(bits + size_t(py) * dest.mWidth + px, sampler.Sample(u, v));
        }
}

struct Style {
    Color mColor;
    int mMode;
    bool mBilinear;
    bool mDestAlpha;
};

const Style kStyles[] = {
    {Color::White(), DRAWMODE_NORMAL, false, false},       {Color(220, 210, 200, 180), DRAWMODE_NORMAL, true, false},
    {Color(90, 255, 30, 255), DRAWMODE_NORMAL, true, true}, {Color::White(), DRAWMODE_NORMAL, true, true},
    {Color::White(), DRAWMODE_ADDITIVE, false, false},     {Color(200, 100, 50, 128), DRAWMODE_ADDITIVE, true, false},
};

// Distinct pixels with every kind of alpha, so any texel or weight mistake changes the result.
std::unique_ptr<MemoryImage> Texture(int w, int h) {
    std::vector<uint32_t> px(size_t(w) * h);
    for (size_t i = 0; i < px.size(); ++i) {
        uint32_t a = i % 5 == 0 ? 0 : i % 3 == 0 ? 255 : uint32_t(i * 37 % 254 + 1);
        px[i] = (a << 24) | uint32_t(i * 2654435761u >> 8 & 0xFFFFFF);
    }
    auto image = MakeImage(w, h, px);
    image->SetImageMode(true, true);
    return image;
}

std::unique_ptr<MemoryImage> Canvas(int w, int h, bool alpha) {
    std::vector<uint32_t> px(size_t(w) * h);
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = ((alpha ? uint32_t(i * 7 % 256) : 0xFFu) << 24) | uint32_t(i * 40503u & 0xFFFFFF);
    auto image = MakeImage(w, h, px);
    image->SetImageMode(false, alpha);
    return image;
}

// Draws through the rasteriser and the reference onto equal canvases and compares every pixel.
void ExpectSameAsReference(const std::vector<TexturedTriangle>& tris, const Rect& clip, float tx, float ty,
                           const std::string& what) {
    auto tex = Texture(7, 5);
    for (const Style& style : kStyles) {
        auto ref = Canvas(40, 30, style.mDestAlpha);
        PixelPainter painter(ref.get(), style.mColor, style.mMode, true, true);
        SourcePixels pixels(tex.get());
        RefSampler sampler{pixels, 7, 5, Rect(0, 0, 7, 5), style.mBilinear};
        Rect area = clip.Intersection(Rect(0, 0, 40, 30));
        for (const auto& t : tris) RefTriangle(*ref, area, t.mVertex, tx, ty, sampler, painter);
        WithEachCodePath([&](const char* path) {
            auto ours = Canvas(40, 30, style.mDestAlpha);
            ours->BltTriangles(tex.get(), tris.data(), int(tris.size()), clip, style.mColor, style.mMode, tx, ty,
                               style.mBilinear);
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 40; ++x)
                    ASSERT_EQ(PixelAt(*ours, x, y), PixelAt(*ref, x, y)) << path << " " << what << " mode " << style.mMode
                                                                         << " bilinear " << style.mBilinear << " at " << x << "," << y;
        });
    }
}

TexturedTriangle Tri(float x0, float y0, float x1, float y1, float x2, float y2) {
    return TexturedTriangle{{{x0, y0, -0.1f, 0.05f}, {x1, y1, 1.2f, 0.3f}, {x2, y2, 0.4f, 1.1f}}};
}

// BltMatrix against the reference drawing the same two triangles onto an equal canvas.
void ExpectMatrixSameAsReference(MemoryImage* tex, const Matrix3& m, float x, float y, const Rect& srcRect,
                                 const Rect& clip, const Style& style, const std::string& what, int cw = 40,
                                 int ch = 30) {
    const int tw = tex->mWidth, th = tex->mHeight;
    auto ref = Canvas(cw, ch, style.mDestAlpha);
    float w = float(srcRect.mWidth), h = float(srcRect.mHeight);
    float u0 = float(srcRect.mX) / tw, u1 = float(srcRect.mX + srcRect.mWidth) / tw;
    float v0 = float(srcRect.mY) / th, v1 = float(srcRect.mY + srcRect.mHeight) / th;
    TriVertex corner[4];
    for (int i = 0; i < 4; ++i) {
        float px, py;
        m.Apply((i & 1) ? w / 2 : -w / 2, (i & 2) ? h / 2 : -h / 2, px, py);
        corner[i] = TriVertex{px + x - 0.5f, py + y - 0.5f, (i & 1) ? u1 : u0, (i & 2) ? v1 : v0};
    }
    TexturedTriangle quad[2] = {{{corner[0], corner[1], corner[2]}}, {{corner[1], corner[3], corner[2]}}};
    PixelPainter painter(ref.get(), style.mColor, style.mMode, true, true);
    SourcePixels pixels(tex);
    RefSampler sampler{pixels, tw, th, srcRect.Intersection(Rect(0, 0, tw, th)), style.mBilinear};
    const Rect area = clip.Intersection(Rect(0, 0, cw, ch));
    for (auto& t : quad) RefTriangle(*ref, area, t.mVertex, 0, 0, sampler, painter);
    // The same two triangles through triangle drawing (which may read the whole texture) take the
    // general path even where matrix drawing has a dedicated one.
    const bool wholeTexture = srcRect.Intersection(Rect(0, 0, tw, th)) == Rect(0, 0, tw, th);
    WithEachCodePath([&](const char* path) {
        auto ours = Canvas(cw, ch, style.mDestAlpha), asTriangles = Canvas(cw, ch, style.mDestAlpha);
        ours->BltMatrix(tex, x, y, m, clip, style.mColor, style.mMode, srcRect, style.mBilinear);
        asTriangles->BltTriangles(tex, quad, 2, clip, style.mColor, style.mMode, 0, 0, style.mBilinear);
        for (int py = 0; py < ch; ++py)
            for (int px = 0; px < cw; ++px) {
                ASSERT_EQ(PixelAt(*ours, px, py), PixelAt(*ref, px, py)) << path << " " << what << " mode " << style.mMode
                                                                           << " bilinear " << style.mBilinear << " at "
                                                                           << px << "," << py;
                if (wholeTexture) {
                    ASSERT_EQ(PixelAt(*asTriangles, px, py), PixelAt(*ref, px, py))
                        << path << " triangles " << what << " mode " << style.mMode << " at " << px << "," << py;
                }
            }
    });
}

// Random pixels, about one in `clearOneIn` of them wholly clear where that is not 0, of at most
// `colours` colours where that is not 0, palettized where asked (and the colours allow).
std::unique_ptr<MemoryImage> RandomPicture(std::mt19937& random, int w, int h, bool palettize, unsigned clearOneIn = 0,
                                           unsigned colours = 0) {
    std::vector<uint32_t> palette(colours);
    for (uint32_t& p : palette) p = uint32_t(random());
    std::vector<uint32_t> px(size_t(w) * h);
    for (uint32_t& p : px)
        p = clearOneIn != 0 && random() % clearOneIn == 0 ? 0 : colours ? palette[random() % colours] : uint32_t(random());
    auto tex = MakeImage(w, h, px);
    tex->SetImageMode(true, true);
    if (palettize && !tex->Palettize()) tex->SetImageMode(true, true);
    return tex;
}

} // namespace

TEST(TriangleRaster, MatchesThePerPixelReference) {
    const Rect all(0, 0, 40, 30);
    struct Case {
        const char* what;
        std::vector<TexturedTriangle> tris;
        Rect clip;
        float tx, ty;
    };
    const float big = 3e7f, huge = 1e30f;
    const Case cases[] = {
        {"both windings", {Tri(3.2f, 2.7f, 30.6f, 8.1f, 9.9f, 25.4f), Tri(3.2f, 2.7f, 9.9f, 25.4f, 30.6f, 8.1f)}, all, 0, 0},
        // Vertices and edges through pixel centres: the fill rule decides every tie.
        {"on centres", {Tri(2, 2, 20, 2, 2, 20), Tri(20, 2, 20, 20, 2, 20), Tri(5, 5, 35, 11, 11, 25)}, all, 0, 0},
        {"half pixels", {Tri(2.5f, 2.5f, 20.5f, 2.5f, 2.5f, 20.5f), Tri(20.5f, 2.5f, 20.5f, 20.5f, 2.5f, 20.5f)}, all, 0, 0},
        {"offset", {Tri(2, 2, 20, 3, 4, 20)}, all, 7.25f, -1.5f},
        {"clipped by rect", {Tri(-5.3f, -4.1f, 45.7f, 6.2f, 10.1f, 38.8f)}, Rect(6, 4, 17, 13), 0, 0},
        {"off every side", {Tri(-50, 15, 90, -40, 60, 80)}, all, 0, 0},
        {"outside", {Tri(-20, -20, -5, -20, -5, -3), Tri(50, 5, 60, 5, 55, 20)}, all, 0, 0},
        {"degenerate", {Tri(1, 1, 10, 10, 20, 20), Tri(5, 5, 5, 5, 30, 9), Tri(3, 3, 3, 3, 3, 3)}, all, 0, 0},
        {"thin", {Tri(1, 1, 38, 28.0001f, 38, 28), Tri(3.0f, 1, 3.001f, 29, 3.0005f, 12), Tri(0, 7, 39, 7.0002f, 20, 7)},
         all, 0, 0},
        {"sub-pixel", {Tri(10.1f, 10.1f, 10.9f, 10.2f, 10.5f, 10.9f), Tri(10.9f, 10.9f, 11.1f, 11.0f, 11.0f, 11.1f)}, all, 0, 0},
        {"big", {Tri(-big, -big, big, 10, 20, big), Tri(-big, 29.5f, big, 0.5f, big, big)}, all, 0, 0},
        {"huge", {Tri(-huge, -huge, huge, 5, 20, huge), Tri(0, 0, huge, 1, 0, 1)}, all, 0, 0},
        {"not finite", {Tri(0, 0, INFINITY, 5, 20, 20), Tri(0, 0, 30, NAN, 20, 20)}, all, 0, 0},
    };
    for (const Case& c : cases) ExpectSameAsReference(c.tris, c.clip, c.tx, c.ty, c.what);

    // Random triangles on a quarter-pixel grid (many exact ties) and anywhere.
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> grid(-20, 180);
    std::uniform_real_distribution<float> any(-8, 48);
    for (int round = 0; round < 40; ++round) {
        std::vector<TexturedTriangle> tris;
        for (int k = 0; k < 4; ++k) {
            float p[6];
            for (float& f : p) f = round % 2 ? grid(random) / 4.0f : any(random);
            tris.push_back(Tri(p[0], p[1], p[2], p[3], p[4], p[5]));
        }
        ExpectSameAsReference(tris, all, 0, 0, "random " + std::to_string(round));
    }
}

TEST(TriangleRaster, TurnedAndScaledImagesMatchTheReference) {
    // The matrix path draws the source rectangle as two triangles sharing a diagonal.
    struct Case {
        float angle, scale, x, y;
        Rect srcRect;
    };
    const Case cases[] = {
        {0, 1, 20, 15, Rect(0, 0, 7, 5)},        {0.5236f, 4, 20, 15, Rect(0, 0, 7, 5)},
        {0.7854f, 2.5f, 3.3f, 27.8f, Rect(0, 0, 7, 5)}, {1.5708f, 1, 20.5f, 15.5f, Rect(1, 1, 4, 3)},
        {-2.9f, 0.3f, 11.2f, 7.7f, Rect(0, 0, 7, 5)}, {0.1f, 9, 38, 2, Rect(2, 0, 5, 5)},
        {3.1416f, 3, 20, 15, Rect(-2, -1, 12, 9)},
    };
    auto plain = Texture(7, 5), palettized = Texture(7, 5);
    ASSERT_TRUE(palettized->Palettize());
    for (MemoryImage* tex : {plain.get(), palettized.get()})
        for (const Case& c : cases)
            for (const Style& style : kStyles) {
                Matrix3 m = Matrix3::Rotation(c.angle) * Matrix3::Scale(c.scale, c.scale);
                const std::string what = std::string(tex == plain.get() ? "" : "palettized ") + "angle " +
                                         std::to_string(c.angle) + " scale " + std::to_string(c.scale);
                ExpectMatrixSameAsReference(tex, m, c.x, c.y, c.srcRect, Rect(2, 1, 35, 27), style, what);
            }
}

// A picture of one colour stretched over the whole area (the game-over veil) is painted row by row
// without sampling: the same pixels as the rasteriser, whatever the colour, mode or destination.
TEST(TriangleRaster, UniformPictureOverTheWholeAreaMatchesTheReference) {
    std::mt19937 random(99);
    const uint32_t colours[] = {0xFF000000, 0xFF4080C0, 0x80FF2010, 0x01FFFFFF, 0x00000000, 0xC8123456};
    for (int round = 0; round < 60; ++round) {
        const int w = 1 + int(random() % 4), h = 1 + int(random() % 4);
        auto tex = MakeImage(w, h, colours[round % 6]);
        if (round % 3 == 0) {
            ASSERT_TRUE(tex->Palettize());
        }
        // Large enough to cover the clip in most rounds; a few only nearly cover it.
        const float sx = float(int(random() % 40) + 8) * (random() % 2 ? 1.0f : -1.0f) * (round % 10 == 9 ? 0.3f : 1);
        const float sy = float(int(random() % 40) + 8) * (round % 7 == 6 ? 0.2f : 1);
        const float x = 20 + float(int(random() % 21) - 10) / 4, y = 15 + float(int(random() % 21) - 10) / 4;
        const Rect clip(int(random() % 10), int(random() % 8), 20 + int(random() % 11), 15 + int(random() % 8));
        const Style& style = kStyles[round % 6];
        ExpectMatrixSameAsReference(tex.get(), Matrix3::Scale(sx, sy), x, y, Rect(0, 0, w, h), clip, style,
                                    "round " + std::to_string(round));
    }
}

// Texel places are stepped along each row and checked against a bound; pixels near a texel boundary
// take the per-pixel computation. Random textures of odd sizes, scales that put many pixel centres
// exactly on texel boundaries (whole and half steps at whole and half positions) and arbitrary ones,
// turned or not, rows longer than one pass of the stepping, random clips and colours: every pixel
// must be the per-pixel rule's.
TEST(TriangleRaster, SteppedTexelsMatchThePerPixelRule) {
    std::mt19937 random(4242);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const float niceScales[] = {0.5f, 1, 2, 3, 0.25f, 1.5f, 4};
    for (int round = 0; round < 48; ++round) {
        const int tw = 1 + pick(37), th = 1 + pick(23);
        auto tex = RandomPicture(random, tw, th, round % 8 == 7);
        const bool nice = round % 2 == 0;
        const float sx = nice ? niceScales[pick(7)] : 0.2f + float(pick(1000)) / 80;
        const float sy = nice ? niceScales[pick(7)] : 0.2f + float(pick(1000)) / 80;
        const float angle = round % 3 == 0 ? float(pick(628)) / 100 : 0;
        const float x = nice ? float(pick(600)) / 2 : float(pick(30000)) / 97;
        const float y = nice ? float(pick(60)) / 2 : float(pick(3000)) / 97;
        const Rect srcRect = round % 4 == 3 ? Rect(pick(tw), pick(th), 1 + pick(tw), 1 + pick(th)) : Rect(0, 0, tw, th);
        const Rect clip = round % 5 == 4 ? Rect(pick(100), pick(10), 50 + pick(250), 10 + pick(30)) : Rect(0, 0, 300, 40);
        Style style = kStyles[pick(6)];
        style.mColor = round % 3 == 1 ? Color::White() : Color(pick(256), pick(256), pick(256), pick(256));
        style.mBilinear = pick(2) == 1;
        const Matrix3 m = Matrix3::Rotation(angle) * Matrix3::Scale(sx * (pick(4) == 0 ? -1.0f : 1.0f), sy);
        ExpectMatrixSameAsReference(tex.get(), m, x, y, srcRect, clip, style, "round " + std::to_string(round), 300, 40);
    }
}

// Small upright pictures (heart trails: a sprite shrunk to a few pixels) read each row of both
// triangles in one pass from the places both agree on: random sizes, shrinking and nice scales at
// whole, half and quarter positions (centres on texel boundaries), palettized or not, clipped or
// not, under every style.
TEST(TriangleRaster, SmallUprightPicturesMatchThePerPixelRule) {
    std::mt19937 random(777);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const float niceScales[] = {0.25f, 0.5f, 0.375f, 0.3125f, 0.75f, 1, 2};
    for (int round = 0; round < 120; ++round) {
        const int tw = 2 + pick(40), th = 2 + pick(40);
        auto tex = RandomPicture(random, tw, th, round % 2 == 0, 4, round % 2 == 0 ? 100 : 0);
        ASSERT_EQ(tex->IsPalettized(), round % 2 == 0);
        const float scale = round % 3 == 0 ? 0.2f + float(pick(400)) / 1000 : niceScales[pick(7)];
        const float x = float(pick(160)) / 4, y = float(pick(120)) / 4;
        const Rect clip = round % 4 == 3 ? Rect(pick(20), pick(15), 5 + pick(20), 5 + pick(15)) : Rect(0, 0, 40, 30);
        Style style = kStyles[pick(6)];
        style.mColor = round % 3 == 1 ? Color::White() : Color(pick(256), pick(256), pick(256), pick(256));
        const Matrix3 m = Matrix3::Scale(scale * (pick(4) == 0 ? -1.0f : 1.0f), scale * (pick(4) == 0 ? -1.0f : 1.0f));
        ExpectMatrixSameAsReference(tex.get(), m, x, y, Rect(0, 0, tw, th), clip, style, "round " + std::to_string(round));
    }
}

// A source marked as having no alpha adds its colours whatever its alpha bytes say, so its texels of
// alpha 0 must be painted like any other: the same picture with every alpha 255 draws the same.
TEST(TriangleRaster, AdditiveDrawingOfASourceWithoutAlphaAddsTransparentTexels) {
    std::vector<uint32_t> px(size_t(9) * 7), opaque(px.size());
    for (size_t i = 0; i < px.size(); ++i) {
        px[i] = (i % 3 == 0 ? 0u : 0x80000000u) | uint32_t(i * 2654435761u >> 8 & 0x3F3F3F);
        opaque[i] = px[i] | 0xFF000000u;
    }
    auto marked = MakeImage(9, 7, px), plain = MakeImage(9, 7, opaque);
    marked->SetImageMode(false, false);
    plain->SetImageMode(false, false);
    const Matrix3 m = Matrix3::Rotation(0.4f) * Matrix3::Scale(5, 4);
    WithEachCodePath([&](const char* path) {
        auto a = Canvas(60, 50, false), b = Canvas(60, 50, false);
        a->BltMatrix(marked.get(), 30, 25, m, Rect(0, 0, 60, 50), Color::White(), DRAWMODE_ADDITIVE, Rect(0, 0, 9, 7), false);
        b->BltMatrix(plain.get(), 30, 25, m, Rect(0, 0, 60, 50), Color::White(), DRAWMODE_ADDITIVE, Rect(0, 0, 9, 7), false);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 60; ++x) ASSERT_EQ(PixelAt(*a, x, y), PixelAt(*b, x, y)) << path << " at " << x << "," << y;
    });
}

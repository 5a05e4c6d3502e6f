// Rotated drawing against a plain walk of the whole bounding box that maps every pixel back, tests its
// neighbourhood and blends it on its own: the drawn pixels must be identical, with the vector code and
// with the plain code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "CodePaths.h"
#include "GraphicsTestUtil.h"
#include "framework/graphics/PixelPainter.h"
#include "framework/graphics/RotatedSamples.h"
#include "framework/graphics/SourcePixels.h"

using namespace Vexa;
using namespace Vexa::Test;

namespace {

uint32_t RefSample(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, int64_t u, int64_t v) {
    uint64_t fx = uint64_t(u & 0xFFFF) | 1, fy = uint64_t(v & 0xFFFF);
    uint64_t w[4] = {((65536 - fx) * (65536 - fy)) >> 16, (fx * (65536 - fy)) >> 16, ((65536 - fx) * fy) >> 16,
                     (fx * fy) >> 16};
    uint32_t p[4] = {p00, p10, p01, p11}, out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint64_t ch = 0;
        for (int i = 0; i < 4; ++i) ch += w[i] * ((p[i] >> shift) & 0xFF);
        out |= uint32_t(std::min<uint64_t>(ch >> 16, 255)) << shift;
    }
    return out;
}

// The rotation rule pixel by pixel over the whole clip.
void RefBltRotated(MemoryImage& dst, MemoryImage* src, float x, float y, const Rect& srcRect, const Rect& clip,
                   const Color& color, int mode, double angle, float centerX, float centerY) {
    Rect sr = srcRect.Intersection(Rect(0, 0, src->mWidth, src->mHeight));
    if (sr.mWidth < 2 || sr.mHeight < 2) return;
    const int64_t cosF = int64_t(std::cos(angle) * 65536.0), sinF = int64_t(std::sin(angle) * 65536.0);
    const double cx = double(x) + centerX - 1.0, cy = double(y) + centerY - 1.0;
    Rect area = clip.Intersection(Rect(0, 0, dst.mWidth, dst.mHeight));
    src->CommitBits();
    PixelPainter painter(&dst, color, mode, src->mHasAlpha || src->mHasTrans);
    SourcePixels pixels(src);
    const int64_t baseU = std::llround((double(srcRect.mX) + centerX - 0.5) * 65536.0);
    const int64_t baseV = std::llround((double(srcRect.mY) + centerY - 0.5) * 65536.0);
    for (int py = area.mY; py < area.mY + area.mHeight; ++py)
        for (int px = area.mX; px < area.mX + area.mWidth; ++px) {
            int64_t ry = std::llround((py - cy) * 65536.0), rx = std::llround((px - cx) * 65536.0);
            int64_t u = ((rx * cosF - ry * sinF) >> 16) + baseU, v = ((rx * sinF + ry * cosF) >> 16) + baseV;
            int64_t ix = u >> 16, iy = v >> 16;
            if (ix < sr.mX || ix + 1 >= sr.mX + sr.mWidth || iy < sr.mY || iy + 1 >= sr.mY + sr.mHeight) continue;
            const int i = int(ix), j = int(iy);
            uint32_t s = RefSample(pixels.At(i, j), pixels.At(i + 1, j), pixels.At(i, j + 1), pixels.At(i + 1, j + 1), u, v);
            painter.Put(dst.GetBits() + size_t(py) * dst.mWidth + px, s);
        }
}

std::vector<uint32_t> RandomPixels(std::mt19937& random, size_t n) {
    std::vector<uint32_t> px(n);
    for (uint32_t& p : px) p = uint32_t(random());
    return px;
}

} // namespace

// Random sources (some palettized), source rects reaching past the picture, angles, centres,
// positions, clips, colours, modes and destinations with and without alpha; the reference walks every
// pixel of the clip, so pixels wrongly left out of a row show as well as wrong samples.
TEST(BltRotated, RowsMatchThePerPixelRule) {
    std::mt19937 random(2417);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    for (int round = 0; round < 80; ++round) {
        const int sw = 2 + pick(45), sh = 2 + pick(31);
        auto src = MakeImage(sw, sh, RandomPixels(random, size_t(sw) * sh));
        src->SetImageMode(true, true);
        if (round % 7 == 6) {
            // Few colours, so it can be palettized.
            std::vector<uint32_t> px(size_t(sw) * sh);
            for (uint32_t& p : px) p = 0x01010101u * uint32_t(pick(200));
            src = MakeImage(sw, sh, px);
            ASSERT_TRUE(src->Palettize());
        }
        const Rect srcRect = round % 4 == 3 ? Rect(pick(sw) - 1, pick(sh) - 1, 2 + pick(sw), 2 + pick(sh)) : Rect(0, 0, sw, sh);
        const double angle = round % 5 == 0 ? 0 : (pick(100000) - 50000) * 1e-4;
        const float x = float(pick(1200)) / 16 - 10, y = float(pick(800)) / 16 - 5;
        const float centerX = float(pick(sw * 4)) / 4, centerY = float(pick(sh * 4)) / 4;
        const int dw = 61 + pick(40), dh = 37 + pick(20);
        const Rect clip = round % 3 == 2 ? Rect(pick(dw / 2), pick(dh / 2), 5 + pick(dw), 5 + pick(dh)) : Rect(0, 0, dw, dh);
        const Color color = round % 2 ? Color::White() : Color(pick(256), pick(256), pick(256), 1 + pick(255));
        const int mode = pick(3) == 0 ? 1 : 0;
        const bool destAlpha = pick(2) == 1;
        const std::vector<uint32_t> backdrop = RandomPixels(random, size_t(dw) * dh);
        auto ref = MakeImage(dw, dh, backdrop);
        ref->SetImageMode(destAlpha, destAlpha);
        RefBltRotated(*ref, src.get(), x, y, srcRect, clip, color, mode, angle, centerX, centerY);
        WithEachCodePath([&](const char* path) {
            auto ours = MakeImage(dw, dh, backdrop);
            ours->SetImageMode(destAlpha, destAlpha);
            ours->BltRotated(src.get(), x, y, srcRect, clip, color, mode, angle, centerX, centerY);
            for (int py = 0; py < dh; ++py)
                for (int px = 0; px < dw; ++px)
                    ASSERT_EQ(PixelAt(*ours, px, py), PixelAt(*ref, px, py))
                        << path << " round " << round << " at " << px << "," << py;
        });
    }
}

// The sample kernel on its own: places anywhere, fractions on the weights' edges (0, a half, the
// largest), steps of every direction, runs of every length around the vector width.
TEST(BltRotated, SamplesMatchTheRuleAtEveryFraction) {
    std::mt19937 random(77);
    const int w = 23, h = 19;
    const std::vector<uint32_t> px = RandomPixels(random, size_t(w) * h);
    const int64_t fractions[] = {0, 1, 0x7FFF, 0x8000, 0x8001, 0xFFFE, 0xFFFF};
    for (int round = 0; round < 400; ++round) {
        const int n = 1 + int(random() % 20);
        int64_t du = int64_t(random() % 131073) - 65536, dv = int64_t(random() % 131073) - 65536;
        if (round % 4 == 0) du = dv = 0;
        if (round % 4 == 1) du = (random() % 2 ? 65536 : -65536), dv = 0;
        // A start whose whole run stays inside, with a chosen fraction half of the time.
        const int64_t spanU = (w - 2) * 65536 - 1, spanV = (h - 2) * 65536 - 1;
        const int64_t reachU = std::abs(du) * (n - 1), reachV = std::abs(dv) * (n - 1);
        if (reachU > spanU || reachV > spanV) continue;
        int64_t u = int64_t(random() % uint64_t(spanU - reachU + 1)) + (du < 0 ? reachU : 0);
        int64_t v = int64_t(random() % uint64_t(spanV - reachV + 1)) + (dv < 0 ? reachV : 0);
        if (round % 2 == 0 && du == 0 && dv == 0) {
            u = (u & ~int64_t(0xFFFF)) | fractions[random() % 7];
            v = (v & ~int64_t(0xFFFF)) | fractions[random() % 7];
        }
        WithEachCodePath([&](const char* path) {
            uint32_t out[20];
            RotatedSamples(px.data(), w, u, v, du, dv, n, out);
            for (int k = 0; k < n; ++k) {
                const int64_t ku = u + k * du, kv = v + k * dv;
                const size_t at = size_t(kv >> 16) * w + size_t(ku >> 16);
                ASSERT_EQ(out[k], RefSample(px[at], px[at + 1], px[at + w], px[at + w + 1], ku, kv))
                    << path << " round " << round << " sample " << k;
            }
        });
    }
}

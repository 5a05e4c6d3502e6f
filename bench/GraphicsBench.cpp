// Software drawing speed, in destination megapixels per second, each case beside the same work done
// by pixman (the reference software compositor) and a plain frame copy as the physical ceiling.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Transform.h"

#ifdef ZOMLIX_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

using Vexa::Color;
using Vexa::MemoryImage;
using Vexa::Rect;

// A 256-pixel sprite fits wherever Spots places it, because x stays below 544 and y below 344.
constexpr int kScreenW = 800, kScreenH = 600, kSprite = 256;

// A round sprite: opaque middle, a soft ring, transparent corners; colours vary so nothing is uniform.
std::vector<uint32_t> SoftSprite() {
    // A symmetric disc around (127.5, 127.5) with full alpha inside radius 90 and zero beyond 128.
    // Alpha falls linearly between them, so d = 109 gives 255*19/38 = 127.
    std::vector<uint32_t> px(size_t(kSprite) * kSprite);
    for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x) {
            double d = std::hypot(x - 127.5, y - 127.5);
            int a = d < 90 ? 255 : d > 128 ? 0 : int(255 * (128 - d) / 38);
            // Red follows x, green follows y and blue is fixed at 0x40, so neighbouring pixels
            // differ.
            px[size_t(y) * kSprite + x] = (uint32_t(a) << 24) | (uint32_t(x) << 16) | (uint32_t(y) << 8) | 0x40;
        }
    return px;
}

// Wraps px as a w by h MemoryImage; hasTrans and hasAlpha set the image mode the blitters consult.
std::unique_ptr<MemoryImage> MakeImage(int w, int h, const std::vector<uint32_t>& px, bool hasTrans, bool hasAlpha) {
    auto image = std::make_unique<MemoryImage>(nullptr);
    image->SetBits(px.data(), w, h, true);
    image->SetImageMode(hasTrans, hasAlpha);
    return image;
}

// Multiplying the index by a large odd constant scatters the colours so rows share no runs; alpha
// sets how opaque the screen is.
std::vector<uint32_t> Backdrop(uint32_t alpha) {
    std::vector<uint32_t> px(size_t(kScreenW) * kScreenH);
    for (size_t i = 0; i < px.size(); ++i) px[i] = (alpha << 24) | uint32_t(i * 2654435761u >> 8 & 0xFFFFFF);
    return px;
}

// A rate counter: pixels per iteration times iterations, in millions; the library divides it by
// the run's measured time.
void Report(benchmark::State& state, double pixelsPerIteration) {
    state.counters["Mpix/s"] =
        benchmark::Counter(pixelsPerIteration * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

// Sprite positions cycle over the screen so caches see a realistic spread.
struct Spots {
    // Counts draws; positions step by 97 and 61 modulo the free space on each axis.
    int i = 0;
    void Next(int& x, int& y) {
        // i = 6 gives x = 582 mod 544 = 38 and y = 366 mod 344 = 22.
        x = (i * 97) % (kScreenW - kSprite);
        y = (i * 61) % (kScreenH - kSprite);
        ++i;
    }
};

// Drawing over a translucent screen makes it more opaque, and a sprite over opaque pixels is cheaper:
// so that every draw meets the translucent screen it was meant to, the area under the next sprite is
// put back, untimed, before the draw.
void RestoreUnderSprite(benchmark::State& state, uint32_t* screen, const std::vector<uint32_t>& backdrop, int x, int y) {
    // Pausing keeps the row copies out of the measured time.
    state.PauseTiming();
    // 256 rows of 256 pixels (1024 bytes each), copied from the same place in the backdrop.
    for (int row = y; row < y + kSprite; ++row)
        std::memcpy(screen + size_t(row) * kScreenW + x, backdrop.data() + size_t(row) * kScreenW + x, kSprite * 4);
    state.ResumeTiming();
}

// Shared by the four SoftSprite cases: color modulates the sprite, mode is passed to Blt, and
// destAlpha picks a half-transparent screen with alpha over an opaque one.
void Ours_SpriteOntoOpaque(benchmark::State& state, Color color, int mode, bool destAlpha) {
    auto sprite = MakeImage(kSprite, kSprite, SoftSprite(), true, true);
    // Kept so that RestoreUnderSprite has the original pixels to copy back.
    const std::vector<uint32_t> backdrop = Backdrop(destAlpha ? 0x80 : 0xFF);
    auto screen = MakeImage(kScreenW, kScreenH, backdrop, false, destAlpha);
    Spots spots;
    for (auto _ : state) {
        int x, y;
        spots.Next(x, y);
        // Only the translucent screen needs restoring, since drawing cannot make an opaque screen
        // more opaque.
        if (destAlpha) RestoreUnderSprite(state, screen->GetBits(), backdrop, x, y);
        screen->Blt(sprite.get(), x, y, Rect(0, 0, kSprite, kSprite), color, mode);
        // Keeps the compiler from treating the screen writes as dead.
        benchmark::DoNotOptimize(screen->mBits.get());
    }
    // One full sprite rectangle, 65,536 pixels, per draw.
    Report(state, double(kSprite) * kSprite);
}

void BM_Blt_SoftSprite_OntoOpaque_Ours(benchmark::State& s) { Ours_SpriteOntoOpaque(s, Color::White(), 0, false); }
void BM_Blt_SoftSprite_Modulated_Ours(benchmark::State& s) {
    Ours_SpriteOntoOpaque(s, Color(200, 160, 90, 230), 0, false);
}
// Mode 1 is the case paired with pixman's ADD operator.
void BM_Blt_SoftSprite_Additive_Ours(benchmark::State& s) { Ours_SpriteOntoOpaque(s, Color::White(), 1, false); }
void BM_Blt_SoftSprite_OntoAlpha_Ours(benchmark::State& s) { Ours_SpriteOntoOpaque(s, Color::White(), 0, true); }

void BM_BltRotated30_Ours(benchmark::State& state) {
    auto sprite = MakeImage(kSprite, kSprite, SoftSprite(), true, true);
    auto screen = MakeImage(kScreenW, kScreenH, Backdrop(0xFF), false, false);
    for (auto _ : state) {
        // Rotates by pi/6 about the sprite point (128, 128), clipped to the whole screen.
        screen->BltRotated(sprite.get(), 272.5f, 172.5f, Rect(0, 0, kSprite, kSprite), Rect(0, 0, kScreenW, kScreenH),
                           Color::White(), 0, M_PI / 6, 128, 128);
        benchmark::DoNotOptimize(screen->mBits.get());
    }
    // The rotated square's bounding box: the pixels the blitter walks.
    double side = kSprite * (std::cos(M_PI / 6) + std::sin(M_PI / 6));
    // 256 * (0.866 + 0.5) is about 349.7, so about 122,300 pixels are counted per draw.
    Report(state, side * side);
}

// A 64x64 puff of smoke turned 30 degrees and scaled 4x through the matrix path (two textured
// triangles), blended and colour-modulated onto an opaque screen: the game-over smoke.
void Ours_SmokeMatrix(benchmark::State& state, bool bilinear) {
    // Alpha falls linearly from 255 at the centre to 0 at radius 32.
    constexpr int kPuff = 64;
    std::vector<uint32_t> px(size_t(kPuff) * kPuff);
    for (int y = 0; y < kPuff; ++y)
        for (int x = 0; x < kPuff; ++x) {
            double d = std::hypot(x - 31.5, y - 31.5);
            int a = d > 32 ? 0 : int(255 * (32 - d) / 32);
            // x*4 and y*4 stay below 256 for 64 columns and rows, so each value fits its channel
            // byte.
            px[size_t(y) * kPuff + x] = (uint32_t(a) << 24) | (uint32_t(x * 4) << 16) | (uint32_t(y * 4) << 8) | 0x80;
        }
    auto puff = MakeImage(kPuff, kPuff, px, true, true);
    auto screen = MakeImage(kScreenW, kScreenH, Backdrop(0xFF), false, false);
    // A 30-degree rotation combined with a 4x scale, so the 64-pixel puff covers a turned square
    // 256 pixels on a side.
    Vexa::Matrix3 m = Vexa::Matrix3::Rotation(float(M_PI / 6)) * Vexa::Matrix3::Scale(4, 4);
    Spots spots;
    for (auto _ : state) {
        int x, y;
        spots.Next(x, y);
        // x + 128 and y + 128 are passed as the position. The bilinear flag is the only argument
        // that differs between the two smoke cases.
        screen->BltMatrix(puff.get(), float(x + 128), float(y + 128), m, Rect(0, 0, kScreenW, kScreenH),
                          Color(220, 210, 200, 180), 0, Rect(0, 0, kPuff, kPuff), bilinear);
        benchmark::DoNotOptimize(screen->mBits.get());
    }
    // The pixels the turned square covers.
    Report(state, double(kPuff * 4) * (kPuff * 4));
}

void BM_BltMatrix_Smoke_Bilinear_Ours(benchmark::State& s) { Ours_SmokeMatrix(s, true); }
void BM_BltMatrix_Smoke_Nearest_Ours(benchmark::State& s) { Ours_SmokeMatrix(s, false); }

// Draws the 256 sprite at 512 pixels on each side at (100, 40), which lies within the 800x600
// screen.
void BM_StretchBlt_Filtered512_Ours(benchmark::State& state) {
    auto sprite = MakeImage(kSprite, kSprite, SoftSprite(), true, true);
    auto screen = MakeImage(kScreenW, kScreenH, Backdrop(0xFF), false, false);
    for (auto _ : state) {
        screen->StretchBlt(sprite.get(), Rect(100, 40, 512, 512), Rect(0, 0, kSprite, kSprite),
                           Rect(0, 0, kScreenW, kScreenH), Color::White(), 0, false);
        benchmark::DoNotOptimize(screen->mBits.get());
    }
    // 512 squared, or 262,144 destination pixels per draw.
    Report(state, 512.0 * 512.0);
}

// A colour with alpha 100 over every pixel of an opaque screen; the pixels change each pass, but
// the work per pass does not.
void BM_FillRect_BlendedFullScreen_Ours(benchmark::State& state) {
    auto screen = MakeImage(kScreenW, kScreenH, Backdrop(0xFF), false, false);
    for (auto _ : state) {
        screen->FillRect(Rect(0, 0, kScreenW, kScreenH), Color(30, 60, 200, 100), 0);
        benchmark::DoNotOptimize(screen->mBits.get());
    }
    Report(state, double(kScreenW) * kScreenH);
}

// Opaque picture onto an opaque screen with no blending needed, the case closest to the memcpy
// line.
void BM_Blt_OpaqueFullScreen_Ours(benchmark::State& state) {
    auto picture = MakeImage(kScreenW, kScreenH, Backdrop(0xFF), false, false);
    auto screen = MakeImage(kScreenW, kScreenH, Backdrop(0xFF), false, false);
    for (auto _ : state) {
        screen->Blt(picture.get(), 0, 0, Rect(0, 0, kScreenW, kScreenH), Color::White(), 0);
        benchmark::DoNotOptimize(screen->mBits.get());
    }
    Report(state, double(kScreenW) * kScreenH);
}

// PrintPairs in the summary looks this case up by this exact name.
void BM_FrameCopy_Memcpy(benchmark::State& state) {
    // Two 800x600 buffers of 1,920,000 bytes each.
    std::vector<uint32_t> a = Backdrop(0xFF), b(a.size());
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(b.data());
        // ClobberMemory treats each copy's writes as observed, so the loop is not collapsed into
        // one copy.
        benchmark::ClobberMemory();
    }
    Report(state, double(kScreenW) * kScreenH);
}

#ifdef ZOMLIX_HAVE_PIXMAN

// pixman works on premultiplied pixels.
std::vector<uint32_t> Premultiplied(std::vector<uint32_t> px) {
    // Each channel is scaled by alpha/255 with truncation: alpha 128 and red 200 give 200*128/255
    // = 100, and alpha 255 leaves a pixel unchanged.
    for (uint32_t& p : px) {
        uint32_t a = p >> 24;
        uint32_t r = ((p >> 16) & 0xFF) * a / 255, g = ((p >> 8) & 0xFF) * a / 255, b = (p & 0xFF) * a / 255;
        p = (a << 24) | (r << 16) | (g << 8) | b;
    }
    return px;
}

// The pixman image reads and writes mBits' storage in place, so the vector must not be resized or
// moved away while mImage lives.
struct PixmanImage {
    std::vector<uint32_t> mBits;
    pixman_image_t* mImage = nullptr;
    PixmanImage(pixman_format_code_t format, int w, int h, std::vector<uint32_t> bits) : mBits(std::move(bits)) {
        // The stride is w*4 bytes, so rows are packed with no padding.
        mImage = pixman_image_create_bits(format, w, h, mBits.data(), w * 4);
    }
    // Drops this struct's reference to the pixman image.
    ~PixmanImage() { pixman_image_unref(mImage); }
};

// A solid-fill mask; with component alpha on, each colour channel of the mask scales the matching
// source channel.
pixman_image_t* SolidMask(uint16_t r, uint16_t g, uint16_t b, uint16_t a, bool componentAlpha) {
    // pixman colours have 16-bit channels; callers multiply 8-bit values by 257, so 255 becomes
    // 65535.
    pixman_color_t c = {r, g, b, a};
    pixman_image_t* mask = pixman_image_create_solid_fill(&c);
    pixman_image_set_component_alpha(mask, componentAlpha);
    return mask;
}

// The pixman twin of Ours_SpriteOntoOpaque: premultiplied sprite and backdrop, the same spots and
// the same restore. It takes the caller's mask reference and releases it at the end.
void Pixman_Sprite(benchmark::State& state, pixman_op_t op, pixman_image_t* mask, bool destAlpha) {
    PixmanImage sprite(PIXMAN_a8r8g8b8, kSprite, kSprite, Premultiplied(SoftSprite()));
    const std::vector<uint32_t> backdrop = Premultiplied(Backdrop(destAlpha ? 0x80 : 0xFF));
    // x8r8g8b8 ignores the alpha byte, as an opaque screen does; a8r8g8b8 keeps it for the
    // translucent screen.
    PixmanImage screen(destAlpha ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8, kScreenW, kScreenH, backdrop);
    Spots spots;
    for (auto _ : state) {
        int x, y;
        spots.Next(x, y);
        if (destAlpha) RestoreUnderSprite(state, screen.mBits.data(), backdrop, x, y);
        // Source and mask start at 0,0; the destination is the spot, and the size is one full
        // sprite.
        pixman_image_composite32(op, sprite.mImage, mask, screen.mImage, 0, 0, 0, 0, x, y, kSprite, kSprite);
        benchmark::DoNotOptimize(screen.mBits.data());
    }
    if (mask) pixman_image_unref(mask);
    Report(state, double(kSprite) * kSprite);
}

// Plain OVER with no mask, paired with ours drawn in white.
void BM_Blt_SoftSprite_OntoOpaque_Pixman(benchmark::State& s) { Pixman_Sprite(s, PIXMAN_OP_OVER, nullptr, false); }
void BM_Blt_SoftSprite_Modulated_Pixman(benchmark::State& s) {
    // Per-channel modulation: a solid component-alpha mask of the colour.
    Pixman_Sprite(s, PIXMAN_OP_OVER, SolidMask(200 * 257, 160 * 257, 90 * 257, 230 * 257, true), false);
}
// ADD, paired with ours in mode 1.
void BM_Blt_SoftSprite_Additive_Pixman(benchmark::State& s) { Pixman_Sprite(s, PIXMAN_OP_ADD, nullptr, false); }
// OVER onto the translucent a8r8g8b8 screen, restored before each draw as ours is.
void BM_Blt_SoftSprite_OntoAlpha_Pixman(benchmark::State& s) { Pixman_Sprite(s, PIXMAN_OP_OVER, nullptr, true); }

void BM_BltRotated30_Pixman(benchmark::State& state) {
    PixmanImage sprite(PIXMAN_a8r8g8b8, kSprite, kSprite, Premultiplied(SoftSprite()));
    PixmanImage screen(PIXMAN_x8r8g8b8, kScreenW, kScreenH, Backdrop(0xFF));
    // The same bounding box as the ours case, about 349.7 pixels on a side.
    double side = kSprite * (std::cos(M_PI / 6) + std::sin(M_PI / 6));
    // Destination -> source: rotate about the sprite centre placed at the box centre.
    pixman_transform_t t;
    pixman_transform_init_identity(&t);
    pixman_transform_translate(&t, nullptr, pixman_double_to_fixed(-side / 2), pixman_double_to_fixed(-side / 2));
    pixman_transform_rotate(&t, nullptr, pixman_double_to_fixed(std::cos(M_PI / 6)),
                            pixman_double_to_fixed(std::sin(M_PI / 6)));
    pixman_transform_translate(&t, nullptr, pixman_int_to_fixed(128), pixman_int_to_fixed(128));
    pixman_image_set_transform(sprite.mImage, &t);
    // Bilinear sampling, because the transform lands between source pixels.
    pixman_image_set_filter(sprite.mImage, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    // Truncated to 349, so the composite covers 349 by 349 pixels while Report counts side
    // squared.
    int box = int(side);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, sprite.mImage, nullptr, screen.mImage, 0, 0, 0, 0, 272, 172, box, box);
        benchmark::DoNotOptimize(screen.mBits.data());
    }
    Report(state, side * side);
}

void BM_StretchBlt_Filtered512_Pixman(benchmark::State& state) {
    PixmanImage sprite(PIXMAN_a8r8g8b8, kSprite, kSprite, Premultiplied(SoftSprite()));
    PixmanImage screen(PIXMAN_x8r8g8b8, kScreenW, kScreenH, Backdrop(0xFF));
    pixman_transform_t t;
    // pixman's transform maps destination to source, so a 0.5 scale stretches the 256 sprite over
    // 512 destination pixels.
    pixman_transform_init_scale(&t, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
    pixman_image_set_transform(sprite.mImage, &t);
    pixman_image_set_filter(sprite.mImage, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, sprite.mImage, nullptr, screen.mImage, 0, 0, 0, 0, 100, 40, 512, 512);
        benchmark::DoNotOptimize(screen.mBits.data());
    }
    Report(state, 512.0 * 512.0);
}

void BM_FillRect_BlendedFullScreen_Pixman(benchmark::State& state) {
    PixmanImage screen(PIXMAN_x8r8g8b8, kScreenW, kScreenH, Backdrop(0xFF));
    // Premultiplied by alpha 100 with integer division, then widened by 257. Red is 30*100/255 =
    // 11, and 11*257 = 2827; green becomes 23 and blue 78 before widening, and alpha becomes
    // 25700.
    pixman_color_t c = {uint16_t(30 * 100 / 255 * 257), uint16_t(60 * 100 / 255 * 257), uint16_t(200 * 100 / 255 * 257),
                        uint16_t(100 * 257)};
    pixman_rectangle16_t r = {0, 0, kScreenW, kScreenH};
    for (auto _ : state) {
        // OVER with one rectangle that covers the whole screen.
        pixman_image_fill_rectangles(PIXMAN_OP_OVER, screen.mImage, &c, 1, &r);
        benchmark::DoNotOptimize(screen.mBits.data());
    }
    Report(state, double(kScreenW) * kScreenH);
}

void BM_Blt_OpaqueFullScreen_Pixman(benchmark::State& state) {
    PixmanImage picture(PIXMAN_x8r8g8b8, kScreenW, kScreenH, Backdrop(0xFF));
    PixmanImage screen(PIXMAN_x8r8g8b8, kScreenW, kScreenH, Backdrop(0xFF));
    for (auto _ : state) {
        // SRC copies without blending, matching ours opaque blit.
        pixman_image_composite32(PIXMAN_OP_SRC, picture.mImage, nullptr, screen.mImage, 0, 0, 0, 0, 0, 0, kScreenW,
                                 kScreenH);
        benchmark::DoNotOptimize(screen.mBits.data());
    }
    Report(state, double(kScreenW) * kScreenH);
}

#endif

// Each case beside its pixman counterpart, then the frame copy.
BENCHMARK(BM_Blt_SoftSprite_OntoOpaque_Ours);
#ifdef ZOMLIX_HAVE_PIXMAN
BENCHMARK(BM_Blt_SoftSprite_OntoOpaque_Pixman);
#endif
BENCHMARK(BM_Blt_SoftSprite_Modulated_Ours);
#ifdef ZOMLIX_HAVE_PIXMAN
BENCHMARK(BM_Blt_SoftSprite_Modulated_Pixman);
#endif
BENCHMARK(BM_Blt_SoftSprite_Additive_Ours);
#ifdef ZOMLIX_HAVE_PIXMAN
BENCHMARK(BM_Blt_SoftSprite_Additive_Pixman);
#endif
BENCHMARK(BM_Blt_SoftSprite_OntoAlpha_Ours);
#ifdef ZOMLIX_HAVE_PIXMAN
BENCHMARK(BM_Blt_SoftSprite_OntoAlpha_Pixman);
#endif
BENCHMARK(BM_BltRotated30_Ours);
#ifdef ZOMLIX_HAVE_PIXMAN
BENCHMARK(BM_BltRotated30_Pixman);
#endif
// The smoke cases have no pixman twin, so PrintPairs leaves them out of the summary.
BENCHMARK(BM_BltMatrix_Smoke_Bilinear_Ours);
BENCHMARK(BM_BltMatrix_Smoke_Nearest_Ours);
BENCHMARK(BM_StretchBlt_Filtered512_Ours);
#ifdef ZOMLIX_HAVE_PIXMAN
BENCHMARK(BM_StretchBlt_Filtered512_Pixman);
#endif
BENCHMARK(BM_FillRect_BlendedFullScreen_Ours);
#ifdef ZOMLIX_HAVE_PIXMAN
BENCHMARK(BM_FillRect_BlendedFullScreen_Pixman);
#endif
BENCHMARK(BM_Blt_OpaqueFullScreen_Ours);
#ifdef ZOMLIX_HAVE_PIXMAN
BENCHMARK(BM_Blt_OpaqueFullScreen_Pixman);
#endif
// The summary finds this case by name, so its place in the order does not matter.
BENCHMARK(BM_FrameCopy_Memcpy);

} // namespace

#include <gtest/gtest.h>

#include <vector>

#include "framework/platform/PresentedCopy.h"

namespace {

using Vexa::PixelSpan;
using Vexa::PresentedCopy;

// A presenter that keeps its own copy of what it sent: applying each returned part to it must always
// give the picture, while the parts stay as small as the changes.
TEST(PresentedCopyTest, SendsTheChangedPartAndTheWholeAfterASizeChangeOrASecond) {
    constexpr int w = 13, h = 7, pitch = 16;
    std::vector<uint32_t> picture(size_t(pitch) * h, 0x11223344), display(size_t(w) * h, 0);
    PresentedCopy copy;
    auto present = [&](uint32_t now) {
        const PixelSpan r = copy.Update(picture.data(), pitch, w, h, now);
        for (int y = r.mY; y < r.mY + r.mHeight; ++y)
            for (int x = r.mX; x < r.mX + r.mWidth; ++x) display[size_t(y) * w + x] = picture[size_t(y) * pitch + x];
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) EXPECT_EQ(display[size_t(y) * w + x], picture[size_t(y) * pitch + x]);
        return r;
    };
    auto is = [](const PixelSpan& r, int x, int y, int rw, int rh) {
        return r.mX == x && r.mY == y && r.mWidth == rw && r.mHeight == rh;
    };
    EXPECT_TRUE(is(present(100), 0, 0, w, h));
    EXPECT_EQ(present(200).mWidth, 0);  // nothing changed: nothing sent
    picture[size_t(2) * pitch + 3] = 1;
    picture[size_t(5) * pitch + 9] = 2;
    EXPECT_TRUE(is(present(300), 3, 2, 7, 4));
    picture[size_t(6) * pitch + 12] = 3;  // the last pixel: the tail of a row
    EXPECT_TRUE(is(present(400), 12, 6, 1, 1));
    EXPECT_TRUE(is(present(1100), 0, 0, w, h));  // a second after the last whole picture
    EXPECT_EQ(present(1200).mWidth, 0);
    copy.Forget();
    EXPECT_TRUE(is(present(1300), 0, 0, w, h));
    EXPECT_TRUE(is(copy.Update(picture.data(), pitch, w - 1, h, 1400), 0, 0, w - 1, h));  // another size
}

} // namespace

/*
 * Tests how the app keeps track of images. MemoryImages join the app's image set while they live,
 * unless they are built with a null app. LoadDisplayImage turns an image file into an image of the
 * current display. AcquireSharedImage hands out counted references to one loaded image per path
 * and variant, and PurgeSharedImages drops the entries that nobody references any more. WriteTga
 * writes small one-colour TGA files into a temporary directory, and each test builds its own
 * VexaAppBase.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "GraphicsTestUtil.h"
#include "framework/app/VexaAppBase.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/display/SoftwareDisplay.h"

using namespace Vexa;
using namespace Vexa::Test;

namespace {

// Writes an 18-byte header and then w*h copies of one pixel, low byte first, so 0xAARRGGBB becomes
// blue, green, red, alpha; width and height are each stored in one byte, so only sizes below 256
// come out right.
void WriteTga(const std::string& path, int w, int h, uint32_t pixel) {
    std::vector<uint8_t> out = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, uint8_t(w), 0, uint8_t(h), 0, 32, 0x28};
    for (int i = 0; i < w * h; ++i)
        for (int k = 0; k < 4; ++k) out.push_back(uint8_t(pixel >> (8 * k)));
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
}

} // namespace

TEST(AppImages, EveryMemoryImageRegistersWhileItLives) {
    VexaAppBase app;
    size_t before = app.mImageSet.size();
    {
        // A default-built image attaches itself to the app, and so does its copy.
        MemoryImage a;
        MemoryImage b(a);
        EXPECT_EQ(a.mApp, &app);
        EXPECT_EQ(app.mImageSet.size(), before + 2);
        EXPECT_TRUE(app.mImageSet.count(&b));
        // The three surface passes run with both images registered.
        app.ReleaseImageSurfaces();
        app.RestoreImageSurfaces();
        app.RebuildImageSurfaces();
    }
    // Leaving the scope removes both images from the set.
    EXPECT_EQ(app.mImageSet.size(), before);
    // An image given a null app stays out of the set.
    MemoryImage unowned(nullptr);
    EXPECT_EQ(app.mImageSet.size(), before);
}

TEST(AppImages, LoadDisplayImageDecodesIntoADisplayImage) {
    TempDir dir;
    // The main file has alpha 0x80; the "_pic" file beside it is taken as its alpha companion.
    WriteTga(dir.File("pic.tga"), 3, 2, 0x80102030u);
    WriteTga(dir.File("_pic.tga"), 3, 2, 0xFF0000FFu);
    VexaAppBase app;
    SoftwareDisplay* display = new SoftwareDisplay();
    app.mDisplay = display;
    // The path has no extension; the loader finds the .tga itself.
    std::unique_ptr<Image> image(app.LoadDisplayImage(dir.File("pic"), 0));
    auto* dd = dynamic_cast<DDImage*>(image.get());
    ASSERT_NE(dd, nullptr);
    EXPECT_EQ(dd->mDisplay, display);
    EXPECT_EQ(dd->mWidth, 3);
    // The colour 0x102030 comes from the main file, but the alpha is 0xFF rather than the 0x80
    // written there.
    EXPECT_EQ(PixelAt(*dd, 2, 1), 0xFF102030u) << "the alpha companion is merged";
    EXPECT_FALSE(dd->mHasAlpha);
    // A name with no file gives null.
    EXPECT_EQ(app.LoadDisplayImage(dir.File("nothing"), 0), nullptr);
}

TEST(AppImages, SharedImagesAreCountedAndPurgedWhenUnused) {
    TempDir dir;
    WriteTga(dir.File("star.tga"), 2, 2, 0xFFFFFFFFu);
    VexaAppBase app;
    SharedImageRef first = app.AcquireSharedImage(dir.File("star"), "");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->mWidth, 2);
    {
        // The same path and variant return the same entry.
        SharedImageRef again = app.AcquireSharedImage(dir.File("star"), "");
        EXPECT_EQ(again.Get(), first.Get()) << "loaded once";
        SharedImageRef copy = again;
        // first, again and copy make a count of 3.
        EXPECT_EQ(app.mSharedImages.begin()->second.mRefCount.load(), 3);
        copy = first;  // same entry: the count stays
        EXPECT_EQ(app.mSharedImages.begin()->second.mRefCount.load(), 3);
    }
    // again and copy are gone, so only first is left.
    EXPECT_EQ(app.mSharedImages.begin()->second.mRefCount.load(), 1);
    // A count that stays above zero never flags a purge.
    EXPECT_FALSE(app.mSharedImagesNeedPurge);
    SharedImageRef other = app.AcquireSharedImage(dir.File("star"), "tinted");
    EXPECT_NE(other.Get(), first.Get()) << "each variant has its own entry";
    // This name reads no file and yields an empty image of width 0 rather than a failure.
    SharedImageRef blank = app.AcquireSharedImage("!scratch", "");
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->mWidth, 0);
    SharedImageRef missing = app.AcquireSharedImage(dir.File("missing"), "");
    EXPECT_FALSE(missing);
    // The 4 entries are star, star "tinted", scratch, and the failed entry for the missing file.
    EXPECT_EQ(app.mSharedImages.size(), 4u);

    other.Release();
    // The tinted entry's count falling to zero sets the purge flag.
    EXPECT_TRUE(app.mSharedImagesNeedPurge);
    size_t images = app.mImageSet.size();
    app.PurgeSharedImages();
    EXPECT_FALSE(app.mSharedImagesNeedPurge);
    // Only the tinted entry went; the failed entry for the missing file remains.
    EXPECT_EQ(app.mSharedImages.size(), 3u);
    EXPECT_EQ(app.mImageSet.size(), images - 1) << "the purged image was deleted";
    // The entry still held by first survives the purge.
    EXPECT_EQ(first->mWidth, 2);
}

// A thread asking for an image that another thread is still loading waits for it: it never receives
// the entry empty, and the file is loaded once.
TEST(AppImages, ASharedImageStillBeingLoadedIsWaitedFor) {
    struct SlowApp : VexaAppBase {
        Image* LoadDisplayImage(const std::string& path, int flags) override {
            // Counts each load and signals the main thread before sleeping 100 ms, so that the
            // second request arrives in the middle of the load.
            ++mLoads;
            mStarted = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            return VexaAppBase::LoadDisplayImage(path, flags);
        }
        std::atomic<int> mLoads{0};
        std::atomic<bool> mStarted{false};
    } app;
    TempDir dir;
    WriteTga(dir.File("star.tga"), 2, 2, 0xFFFFFFFFu);
    SharedImageRef first;
    std::thread loader([&] { first = app.AcquireSharedImage(dir.File("star"), ""); });
    while (!app.mStarted) std::this_thread::yield();
    SharedImageRef second = app.AcquireSharedImage(dir.File("star"), "");
    loader.join();
    ASSERT_TRUE(second);
    EXPECT_EQ(second.Get(), first.Get());
    EXPECT_EQ(app.mLoads.load(), 1);
}

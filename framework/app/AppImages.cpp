/*
 * Keeps a mutex-guarded set of every live Image so their display surfaces can be released,
 * restored or rebuilt in one pass. Only members that are DDImage are touched; the dynamic_cast
 * skips the rest.
 */
#include "framework/app/VexaAppBase.h"
#include "framework/graphics/DDImage.h"

namespace Vexa {

// The application keeps every live image so it can drop and rebuild display surfaces.
void VexaAppBase::AddImage(Image* image) {
    std::lock_guard<std::mutex> lock(mImageSetLock);
    mImageSet.insert(image);
}
void VexaAppBase::RemoveImage(Image* image) {
    std::lock_guard<std::mutex> lock(mImageSetLock);
    mImageSet.erase(image);
}

void VexaAppBase::RestoreImageSurfaces() {
    std::lock_guard<std::mutex> lock(mImageSetLock);
    for (Image* image : mImageSet)
        if (auto* dd = dynamic_cast<DDImage*>(image)) dd->RestoreSurface();
}

void VexaAppBase::ReleaseImageSurfaces() {
    std::lock_guard<std::mutex> lock(mImageSetLock);
    for (Image* image : mImageSet)
        if (auto* dd = dynamic_cast<DDImage*>(image)) dd->ReleaseSurface();
}

void VexaAppBase::RebuildImageSurfaces() {
    // The display lock is taken before the set lock, so any path holding both must use this order
    // to avoid deadlock.
    std::lock_guard<std::mutex> lock(mDisplayLock);
    std::lock_guard<std::mutex> setLock(mImageSetLock);
    for (Image* image : mImageSet)
        if (auto* dd = dynamic_cast<DDImage*>(image)) dd->RebuildSurface();
}

} // namespace Vexa

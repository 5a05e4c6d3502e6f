#include "framework/app/VexaAppBase.h"
#include "framework/graphics/DDImage.h"

namespace Vexa {

// The application keeps every live image so it can drop and rebuild display surfaces.
void VexaAppBase::AddImage(Image* image) { mImageSet.insert(image); }
void VexaAppBase::RemoveImage(Image* image) { mImageSet.erase(image); }

void VexaAppBase::RestoreImageSurfaces() {
    for (Image* image : mImageSet)
        if (auto* dd = dynamic_cast<DDImage*>(image)) dd->RestoreSurface();
}

void VexaAppBase::ReleaseImageSurfaces() {
    for (Image* image : mImageSet)
        if (auto* dd = dynamic_cast<DDImage*>(image)) dd->ReleaseSurface();
}

void VexaAppBase::RebuildImageSurfaces() {
    std::lock_guard<std::mutex> lock(mDisplayLock);
    for (Image* image : mImageSet)
        if (auto* dd = dynamic_cast<DDImage*>(image)) dd->RebuildSurface();
}

} // namespace Vexa

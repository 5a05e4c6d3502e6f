#include "framework/app/VexaAppBase.h"
#include "framework/graphics/DDImage.h"

namespace Vexa {

// The application keeps every live image so it can drop and rebuild display surfaces.
// Until software images land there are no surfaces to manage and no decoders to load with.
void VexaAppBase::AddImage(Image* image) { mImageSet.insert(image); }
void VexaAppBase::RemoveImage(Image* image) { mImageSet.erase(image); }
void VexaAppBase::RestoreImageSurfaces() {}
void VexaAppBase::ReleaseImageSurfaces() {}
void VexaAppBase::RebuildImageSurfaces() {}
Image* VexaAppBase::LoadDisplayImage(const std::string&, int) { return nullptr; }
SharedImageRef VexaAppBase::AcquireSharedImage(const std::string&, const std::string&) { return SharedImageRef(); }
void VexaAppBase::PurgeSharedImages() { mSharedImagesNeedPurge = false; }

SharedImageRef::SharedImageRef(VexaAppBase* app, SharedImage* entry) : mApp(app), mEntry(entry) {}
SharedImageRef::SharedImageRef(const SharedImageRef& other) : mApp(other.mApp), mEntry(other.mEntry) {}
SharedImageRef& SharedImageRef::operator=(const SharedImageRef& other) {
    mApp = other.mApp;
    mEntry = other.mEntry;
    return *this;
}
SharedImageRef::~SharedImageRef() = default;
void SharedImageRef::Release() { mEntry = nullptr; }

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

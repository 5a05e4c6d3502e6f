#include "framework/app/SharedImage.h"

#include "framework/app/VexaAppBase.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/imagelib/ImageLib.h"

namespace Vexa {

SharedImageRef::SharedImageRef(VexaAppBase* app, SharedImage* entry) : mApp(app), mEntry(entry) {
    if (mEntry) ++mEntry->mRefCount;
}

SharedImageRef::SharedImageRef(const SharedImageRef& other) : mApp(other.mApp), mEntry(other.mEntry) {
    if (mEntry) ++mEntry->mRefCount;
}

SharedImageRef& SharedImageRef::operator=(const SharedImageRef& other) {
    if (this == &other || mEntry == other.mEntry) {
        mApp = other.mApp;
        return *this;
    }
    // Take the new reference before dropping the old one.
    if (other.mEntry) ++other.mEntry->mRefCount;
    Release();
    mApp = other.mApp;
    mEntry = other.mEntry;
    return *this;
}

SharedImageRef::~SharedImageRef() { Release(); }

void SharedImageRef::Release() {
    if (mEntry && --mEntry->mRefCount <= 0 && mApp) mApp->MarkSharedImagesForPurge();
    mEntry = nullptr;
}

Image* VexaAppBase::LoadDisplayImage(const std::string& path, int /*flags*/) {
    std::unique_ptr<ImageLib::Image> decoded = ImageLib::LoadImageFile(path, true);
    if (!decoded) return nullptr;
    auto* image = new DDImage(mDisplay, this);
    image->SetBits(decoded->mBits.data(), decoded->mWidth, decoded->mHeight, true);
    image->mFilePath = path;
    return image;
}

SharedImageRef VexaAppBase::AcquireSharedImage(const std::string& name, const std::string& variant) {
    std::unique_lock<std::mutex> lock(mDisplayLock);
    auto [it, inserted] = mSharedImages.try_emplace(std::make_pair(name, variant));
    SharedImage* entry = &it->second;
    // Counted before the lock is let go, so that no purge removes the entry in the meantime.
    SharedImageRef ref(this, entry);
    if (!inserted) {
        mSharedImageLoaded.wait(lock, [entry] { return !entry->mLoading; });
        return ref;
    }
    // The image is made outside the lock: loading may take a while and may itself need the display.
    // Whoever asks for the same entry meanwhile waits for it instead of finding it empty.
    entry->mLoading = true;
    lock.unlock();
    Image* image = (!name.empty() && name[0] == '!') ? new DDImage(mDisplay, this) : LoadDisplayImage(name, 0);
    lock.lock();
    entry->mImage = image;
    entry->mLoading = false;
    lock.unlock();
    mSharedImageLoaded.notify_all();
    return ref;
}

void VexaAppBase::PurgeSharedImages() {
    std::lock_guard<std::mutex> lock(mDisplayLock);
    if (!mSharedImagesNeedPurge) return;
    for (auto it = mSharedImages.begin(); it != mSharedImages.end();) {
        if (it->second.mRefCount <= 0 && !it->second.mLoading) {
            delete it->second.mImage;
            it = mSharedImages.erase(it);
        } else {
            ++it;
        }
    }
    mSharedImagesNeedPurge = false;
}

} // namespace Vexa

#pragma once

#include <atomic>
#include <string>
#include <utility>

namespace Vexa {

class Image;
class VexaAppBase;

// One entry of the application's shared-image cache: the image and how many references are out.
// References are copied and dropped on any thread; the count only rises from 0 under the cache's
// lock (when the entry is handed out), which is also where a purge looks for 0.
struct SharedImage {
    Image* mImage = nullptr;
    std::atomic<int> mRefCount{0};
    // Set while the thread that inserted the entry makes its image; others asking for it wait.
    bool mLoading = false;
};

// A counted reference to a shared image. Dropping the last reference marks the cache for a purge;
// the image itself is deleted by the next purge, not here.
class SharedImageRef {
public:
    SharedImageRef() = default;
    SharedImageRef(VexaAppBase* app, SharedImage* entry);
    SharedImageRef(const SharedImageRef& other);
    SharedImageRef& operator=(const SharedImageRef& other);
    ~SharedImageRef();

    Image* Get() const { return mEntry ? mEntry->mImage : nullptr; }
    Image* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Release();

private:
    VexaAppBase* mApp = nullptr;
    SharedImage* mEntry = nullptr;
};

} // namespace Vexa

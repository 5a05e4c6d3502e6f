#pragma once

#include "framework/graphics/MemoryImage.h"

namespace Vexa {

class NativeDisplay;

// An image that belongs to the display. On this software display its "surface" is its own pixel
// memory, so drawing takes the memory path; it adds the mirrored blits that plain memory images lack
// and the surface management calls the application makes around display changes.
class DDImage : public MemoryImage {
public:
    explicit DDImage(NativeDisplay* display);
    DDImage(NativeDisplay* display, VexaAppBase* app);

    void BltMirror(Image* src, int x, int y, const Rect& srcRect, const Color& color, int drawMode) override;
    void StretchBltMirror(Image* src, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                          const Color& color, int drawMode, bool fast) override;

    // Surface management: nothing lives outside main memory here, so the pixels are always current.
    virtual bool RestoreSurface() { return true; }
    virtual void ReleaseSurface() { ReInit(); }
    virtual bool RebuildSurface() { return true; }

    NativeDisplay* mDisplay = nullptr;
    int mLockCount = 0;
};

} // namespace Vexa

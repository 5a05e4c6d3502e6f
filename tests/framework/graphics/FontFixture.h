#pragma once

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "framework/app/VexaAppBase.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/imagelib/ImageLib.h"

// An application object that only records fatal errors (no window, no loop).
class FontTestApp : public Vexa::VexaAppBase {
public:
    FontTestApp() { mSingleInstanceEnabled = false; }
    void ShowFatalError(const std::string& text) override { mErrors.push_back(text); }
    std::vector<std::string> mErrors;
};

// A folder holding a glyph strip and whatever descriptors a test writes.
class FontFolder {
public:
    FontFolder() {
        char tmpl[] = "/tmp/vexa-font-XXXXXX";
        mPath = mkdtemp(tmpl);
        // Four 8x8 glyph cells for A B C D, each a different colour, fully opaque.
        std::vector<uint32_t> px(32 * 8);
        const uint32_t colours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 32; ++x) px[y * 32 + x] = colours[x / 8];
        std::vector<uint8_t> png;
        Vexa::ImageLib::EncodePNG(px.data(), 32, 8, png);
        std::ofstream(mPath + "/glyphs.rc2", std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                                      static_cast<std::streamsize>(png.size()));
    }
    ~FontFolder() { std::system(("rm -rf " + mPath).c_str()); }
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(mPath + "/" + name) << text;
        return mPath + "/" + name;
    }
    std::string mPath;
};

// A destination that records every glyph blit in drawing order.
class RecordingImage : public Vexa::Image {
public:
    struct Call {
        int mX, mY, mSrcX;
        Vexa::Color mColor;
        int mMode;
    };
    RecordingImage() {
        mWidth = 1000;
        mHeight = 1000;
    }
    void Blt(Vexa::Image*, int x, int y, const Vexa::Rect& src, const Vexa::Color& c, int mode) override {
        mCalls.push_back({x, y, src.mX, c, mode});
    }
    std::vector<Call> mCalls;
};

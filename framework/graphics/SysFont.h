#pragma once

#include <memory>
#include <string>

#include "framework/graphics/Font.h"

namespace Vexa {

class Typeface;
class VexaAppBase;

// A font drawn with an installed typeface rather than glyph pictures (dialogs, diagnostics).
// It draws only onto display images, as the screen is one.
class SysFont : public Font {
public:
    SysFont(VexaAppBase* app, const std::string& faceName, int pointSize, int charSet = 0, bool bold = false,
            bool italic = false, bool underline = false, bool useDisplayDpi = false);
    SysFont(const SysFont& other);
    SysFont& operator=(const SysFont&) = delete;
    ~SysFont() override;

    int StringWidth(const std::string& text) override;
    void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color, const Rect& clip) override;
    Font* Duplicate() override;

    int GetPixelSize() const { return mPixelSize; }
    bool IsValid() const { return mTypeface != nullptr; }

    VexaAppBase* mApp;
    std::string mFaceName;
    int mPointSize;
    int mCharSet;
    bool mBold;
    bool mItalic;
    bool mUnderline;
    bool mUseDisplayDpi;
    int mPixelSize = 0;

private:
    std::unique_ptr<Typeface> mTypeface;
};

// Rounds a * b / c to the nearest integer, halves away from zero.
int MulDivRound(int a, int b, int c);

} // namespace Vexa

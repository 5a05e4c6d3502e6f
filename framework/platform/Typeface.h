#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Vexa {

// An installed typeface at one pixel size, found by family name through fontconfig and rendered
// with FreeType (antialiased).
class Typeface {
public:
    // Null when no installed font can stand in for the name.
    static std::unique_ptr<Typeface> Open(const std::string& family, int pixelSize, bool bold, bool italic);
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    int GetAscent() const { return mAscent; }
    int GetDescent() const { return mDescent; }
    int GetHeight() const { return mAscent + mDescent; }
    int GetPixelSize() const { return mPixelSize; }
    int GetUnderlinePosition() const { return mUnderlinePos; }
    int GetUnderlineThickness() const { return mUnderlineThickness; }
    const std::string& GetFilePath() const { return mFilePath; }

    // Advance width of a line of text (8-bit Latin-1), in pixels.
    int MeasureText(const std::string& text);
    // Renders a line with its baseline at y, pen starting at x; plot(x, y, coverage 1..255) per pixel.
    void RenderText(const std::string& text, int x, int baselineY,
                    const std::function<void(int, int, uint8_t)>& plot);

private:
    Typeface() = default;
    struct Impl;
    std::unique_ptr<Impl> mImpl;
    int mAscent = 0;
    int mDescent = 0;
    int mPixelSize = 0;
    int mUnderlinePos = 0;
    int mUnderlineThickness = 1;
    std::string mFilePath;
};

// The screen's vertical resolution in dots per inch (96 when it cannot be read).
int ScreenDpiY();

} // namespace Vexa

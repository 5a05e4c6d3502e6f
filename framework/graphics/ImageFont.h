#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Font.h"

namespace Vexa {

class FontData;
class FontLayer;
class Image;
class MemoryImage;
class VexaAppBase;

// A font layer as chosen for one font's point size, scale and tags, with its glyph picture
// (the layer's own, or a scaled copy owned here).
struct ActiveFontLayer {
    FontLayer* mBaseFontLayer = nullptr;
    Image* mImage = nullptr;
    std::shared_ptr<MemoryImage> mScaledImage;  // set when the glyphs were scaled for this font
    double mScale = 1.0;
    Rect mScaledCharImageRects[256];
};

// A bitmap font drawn from a descriptor file's layers.
class ImageFont : public Font {
public:
    ImageFont(VexaAppBase* app, const std::string& descriptorPath);
    ImageFont(const ImageFont& other);
    ImageFont& operator=(const ImageFont&) = delete;
    ~ImageFont() override;

    int StringWidth(const std::string& text) override;
    int CharWidth(char c) override;
    int CharWidthKern(char c, char previous) override;
    void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color, const Rect& clip) override;
    Font* Duplicate() override;

    virtual void PrepareLayers();
    virtual void DrawStringEx(Graphics* g, int x, int y, const std::string& text, const Color& color, const Rect& clip,
                              std::vector<Rect>* drawnRects, int* drawnWidth);
    virtual void SetPointSize(int pointSize);
    virtual int GetPointSize();
    virtual void SetScale(double scale);
    virtual int GetDefaultPointSize();
    virtual bool AddTag(const std::string& tag);
    virtual bool RemoveTag(const std::string& tag);
    virtual bool HasTag(const std::string& tag);
    virtual std::string GetDefine(const std::string& name);
    virtual void EnsurePrepared();

    bool IsLoaded() const;

    FontData* mFontData = nullptr;
    int mPointSize = 0;
    std::vector<std::string> mTagVector;
    bool mActiveListValid = false;
    std::list<ActiveFontLayer> mActiveLayerList;
    double mScale = 1.0;
    bool mForceScaledImagesWhite = false;

private:
    int CharWidthKernMapped(int c, int previous);
};

} // namespace Vexa

#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/DescParser.h"
#include "framework/graphics/FontLayer.h"

namespace Vexa {

class VexaAppBase;

// Everything a font descriptor file describes: its layers, character map and definitions.
// Shared by reference count between all image fonts made from one file.
class FontData : public DescParser {
public:
    FontData();
    ~FontData() override;

    bool Error(const std::string& message) override;
    bool HandleCommand(const ListDataElement& params) override;

    // Reads the descriptor; false (with one error report) when any command fails.
    bool Load(VexaAppBase* app, const std::string& path);
    void Ref() { ++mRefCount; }
    void DeRef();

    unsigned char MapChar(char c) const { return mCharMap[static_cast<unsigned char>(c)]; }

    bool mInitialized = false;
    VexaAppBase* mApp = nullptr;
    int mRefCount = 0;
    int mDefaultPointSize = 0;
    std::string mSourceFile;
    std::string mFontErrorHeader;
    unsigned char mCharMap[256];
    std::vector<std::unique_ptr<FontLayer>> mFontLayerList;
    std::map<std::string, FontLayer*> mFontLayerMap;
    bool mErrorReported = false;

private:
    bool GetLayer(const DataElement* element, FontLayer*& layer);
    bool GetCharList(const DataElement* element, std::vector<unsigned char>& chars);
    bool Report(const std::string& message);
    bool LoadLayerImage(FontLayer* layer, const std::string& file);
};

} // namespace Vexa

#pragma once

#include <string>

#include "game/core/ListElement.h"

namespace Vexa {
class Image;
class ImageFont;
class VexaAppBase;
} // namespace Vexa

class ResourceRegistry;

// Kinds of named resource.
enum ResourceKind : int { RESOURCE_IMAGE = 1, RESOURCE_FONT = 6, RESOURCE_DATA = 7 };

// One named resource, loaded on its first request and kept for the whole run.
class Resource : public ListElement<Resource> {
public:
    Resource(ResourceRegistry* registry, const std::string& name, int kind);
    ~Resource() override;

    int kind = 0;
    int dataSize = 0;
    Vexa::Image* image = nullptr;
    Vexa::ImageFont* font = nullptr;
    unsigned char* data = nullptr;
    char name[256] = {};
    ResourceRegistry* registry = nullptr;
};

// The game's images, bitmap fonts and data files by name (paths below "media", either slash, any case).
// Loading happens only outside the frame: a request while locked is a fatal programming error.
class ResourceRegistry {
public:
    // Reads the index of the archive at archivePath (by default "media.vur" in the working folder).
    explicit ResourceRegistry(Vexa::VexaAppBase* app = nullptr, const std::string& archivePath = "media.vur");
    ~ResourceRegistry();
    ResourceRegistry(const ResourceRegistry&) = delete;
    ResourceRegistry& operator=(const ResourceRegistry&) = delete;

    void Load(const std::string& name, int kind);
    Vexa::Image* GetImage(const std::string& name);
    Vexa::ImageFont* GetFont(const std::string& name);
    unsigned char* GetData(const std::string& name);
    // The size of a data entry already loaded (0 when none); loads nothing.
    int GetDataSize(const std::string& name);

    Resource* Find(const std::string& name) const;
    Vexa::VexaAppBase* App() const;

    bool locked = false;
    IntrusiveList<Resource> resources;
    Vexa::VexaAppBase* app = nullptr;

private:
    void CheckLock();
};

// The registry of the running game (created and destroyed by the game application).
extern ResourceRegistry* gResourceRegistry;

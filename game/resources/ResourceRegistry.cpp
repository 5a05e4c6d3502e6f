/*
 * Loads named images, fonts and data files on their first request and keeps them in a list for the
 * registry's lifetime. Load builds a Resource, whose constructor does the loading with the working
 * folder switched to "media", and appends it unless a case- and slash-insensitive match is already
 * listed; the Get functions call Load and then look the name up again. Every request first checks
 * the lock, and a request while locked ends the process. The registry frees what its entries
 * loaded when it is destroyed.
 */
#include "game/resources/ResourceRegistry.h"

#include <cstdlib>
#include <vector>

#include "framework/app/VexaAppBase.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/DebugOutput.h"
#include "framework/platform/Paths.h"
#include "game/core/Helpers.h"
#include "game/resources/MediaArchive.h"

ResourceRegistry* gResourceRegistry = nullptr;

namespace {

// Runs the loaders inside "media" and puts the working folder back afterwards, whatever happens.
class MediaFolder {
public:
    // The old folder is restored only if entering "media" succeeded; if it failed, the loaders run
    // in the current folder.
    MediaFolder() : mOld(Vexa::GetWorkingDirectory()) { mEntered = Vexa::SetWorkingDirectory(Vexa::ResolvePath("media")); }
    ~MediaFolder() {
        if (mEntered) Vexa::SetWorkingDirectory(mOld);
    }

private:
    std::string mOld;
    bool mEntered = false;
};

// Names match without regard to case or to which slash separates their folders.
bool SameName(const char* a, const char* b) {
    for (;; ++a, ++b) {
        char ca = *a == '\\' ? '/' : *a;
        char cb = *b == '\\' ? '/' : *b;
        if (ca >= 'a' && ca <= 'z') ca = static_cast<char>(ca - 32);
        if (cb >= 'a' && cb <= 'z') cb = static_cast<char>(cb - 32);
        if (ca != cb) return false;
        // Reached only when both strings end together; if one ends early, its zero mismatches the
        // other's character. Example: "Fonts\Main" matches "fonts/MAIN".
        if (!ca) return true;
    }
}

} // namespace

Resource::Resource(ResourceRegistry* owner, const std::string& resourceName, int resourceKind)
    : kind(resourceKind), registry(owner) {
    BoundedCopy(resourceName.c_str(), name, 255);
    // With a null owner, app is null, so a failed image or font is not reported and nothing is
    // shut down.
    Vexa::VexaAppBase* app = owner ? owner->App() : nullptr;
    MediaFolder inMedia;
    switch (kind) {
    case RESOURCE_IMAGE:
        image = app ? app->LoadDisplayImage(resourceName, 1) : nullptr;
        if (image) {
            if (auto* mem = dynamic_cast<Vexa::MemoryImage*>(image)) mem->Palettize();
        } else if (app) {
            app->ShowFatalError("There was an error loading the bitmap: " + resourceName);
            app->Shutdown();
        }
        break;
    case RESOURCE_FONT:
        font = new Vexa::ImageFont(app, resourceName);
        if (font->IsLoaded()) {
            Vexa::DebugOutputF("Loading font [%s]", resourceName.c_str());
        } else if (app) {
            app->ShowFatalError("There was an error loading the font: " + resourceName);
            app->Shutdown();
        }
        break;
    case RESOURCE_DATA: {
        // Read straight into the entry's own buffer: no size limit beyond the file's.
        std::vector<unsigned char> bytes;
        // The cap keeps the length within int for dataSize; a failed read or a larger file leaves
        // data null and dataSize 0.
        if (Vexa::ReadWholeFile(resourceName, bytes) && bytes.size() <= 0x7FFFFFFF) {
            dataSize = static_cast<int>(bytes.size());
            // An empty file still gets a one-byte buffer, so data is non-null while dataSize is 0.
            data = new unsigned char[bytes.empty() ? 1 : bytes.size()];
            std::copy(bytes.begin(), bytes.end(), data);
        }
        break;
    }
    default:
        break;
    }
}

// The images, fonts and data stay with whoever took them: the game keeps them to the end of the run.
Resource::~Resource() = default;

ResourceRegistry::ResourceRegistry(Vexa::VexaAppBase* owner, const std::string& archivePath) : app(owner) {
    ReadArchiveIndexFrom(archivePath);
}

ResourceRegistry::~ResourceRegistry() {
    // Entries are deleted; what they loaded is released here too, as nothing can reach it afterwards.
    for (Resource* r = resources.Head(); r; r = r->Next()) {
        delete r->font;
        delete r->image;
        delete[] r->data;
    }
    resources.DeleteAll();
}

Vexa::VexaAppBase* ResourceRegistry::App() const { return app ? app : Vexa::gVexaApp; }

void ResourceRegistry::CheckLock() {
    if (!locked) return;
    if (Vexa::VexaAppBase* a = App()) a->ShowFatalError("Resource being accessed while locked");
    else Vexa::DebugOutput("Resource being accessed while locked\r\n");
    // The process exits with status 1 after the report.
    std::exit(1);
}

Resource* ResourceRegistry::Find(const std::string& resourceName) const {
    for (Resource* r = resources.Head(); r; r = r->Next())
        if (SameName(r->name, resourceName.c_str())) return r;
    return nullptr;
}

void ResourceRegistry::Load(const std::string& resourceName, int kind) {
    CheckLock();
    // Duplicates are skipped by name alone, so the first request's kind wins: asking for an image
    // under a name already loaded as data returns that entry's null image.
    if (Find(resourceName)) return;
    resources.AddTail(new Resource(this, resourceName, kind));
}

Vexa::Image* ResourceRegistry::GetImage(const std::string& resourceName) {
    Load(resourceName, RESOURCE_IMAGE);
    // Load always leaves a matching entry, so a failed load returns that entry's null pointer
    // rather than retrying.
    Resource* r = Find(resourceName);
    return r ? r->image : nullptr;
}

Vexa::ImageFont* ResourceRegistry::GetFont(const std::string& resourceName) {
    Load(resourceName, RESOURCE_FONT);
    Resource* r = Find(resourceName);
    return r ? r->font : nullptr;
}

unsigned char* ResourceRegistry::GetData(const std::string& resourceName) {
    Load(resourceName, RESOURCE_DATA);
    Resource* r = Find(resourceName);
    return r ? r->data : nullptr;
}

int ResourceRegistry::GetDataSize(const std::string& resourceName) {
    CheckLock();
    Resource* r = Find(resourceName);
    return r ? r->dataSize : 0;
}

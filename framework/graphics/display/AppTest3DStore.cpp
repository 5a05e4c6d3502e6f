/*
 * Forwards each read and write of the capability test's results to the application's settings,
 * putting every name below the Test3D key; without an application the reads return false and the
 * writes do nothing.
 */
#include "framework/graphics/display/AppTest3DStore.h"

#include "framework/app/VexaAppBase.h"

namespace Vexa {

namespace {
// A name such as Mode becomes Test3D\Mode, the key passed to every settings call.
std::string Key(const std::string& name) { return "Test3D\\" + name; }
} // namespace

bool AppTest3DStore::ReadInt(const std::string& name, int& value) { return mApp && mApp->ReadRegInt(Key(name), value); }
bool AppTest3DStore::ReadText(const std::string& name, std::string& value) {
    return mApp && mApp->ReadRegText(Key(name), value);
}
bool AppTest3DStore::ReadBytes(const std::string& name, std::vector<uint8_t>& value) {
    return mApp && mApp->ReadRegBytes(Key(name), value);
}
void AppTest3DStore::WriteInt(const std::string& name, int value) {
    if (mApp) mApp->WriteRegInt(Key(name), value);
}
void AppTest3DStore::WriteText(const std::string& name, const std::string& value) {
    if (mApp) mApp->WriteRegText(Key(name), value);
}
void AppTest3DStore::WriteBytes(const std::string& name, const std::vector<uint8_t>& value) {
    if (mApp) mApp->WriteRegBytes(Key(name), value);
}

} // namespace Vexa

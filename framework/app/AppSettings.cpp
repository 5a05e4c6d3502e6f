/*
 * Keeps the app's settings as values under the key held in mRegKey, which ReadSettings takes from
 * the "RegistryKey" string. ReadRegValue and WriteRegValue are the only paths for reads and
 * writes: each records its result into the demo, and during a replay each answers from the
 * recording instead of touching the store. The typed helpers sit on top of them: ints are
 * REG_DWORD as 4 little-endian bytes, bools are the ints 0 and 1, text is REG_SZ and byte blocks
 * are REG_BINARY. ReadSettings stores "InProgress" as 1 and WriteSettings stores it as 0, so a run
 * that never reaches WriteSettings is reported as not graceful on the next start.
 */
#include "framework/app/VexaAppBase.h"

#include "framework/demo/Demo.h"
#include "framework/platform/RegistryStore.h"

namespace Vexa {
namespace {

// "Test3D\\RuntimeError" is value "RuntimeError" below subkey "Test3D".
void SplitValueName(const std::string& key, const std::string& name, std::string& keyPath, std::string& value) {
    keyPath = key;
    value = name;
    // The last backslash decides the split: for key "K" and name "a\b\c", keyPath becomes "K\a\b"
    // and value becomes "c"; a name without a backslash leaves keyPath equal to key.
    size_t slash = name.find_last_of('\\');
    if (slash != std::string::npos) {
        keyPath += '\\';
        keyPath.append(name, 0, slash);
        value = name.substr(slash + 1);
    }
}

// Removes at most one trailing '\' or '/', so "K\\" becomes "K\"; callers treat an empty result as
// "no settings key", and that includes a key that was only a slash.
std::string StripTrailingSlash(std::string key) {
    if (!key.empty() && (key.back() == '\\' || key.back() == '/')) key.pop_back();
    return key;
}

} // namespace

// Without a key, every read fails. During playback the answer comes from the recording when
// UseRecordedResults is set, and is false otherwise; the live store is not read. A live read
// records its found flag, type and data so that a replay can hand back the same bytes.
bool VexaAppBase::ReadRegValue(const std::string& name, int& type, std::vector<uint8_t>& data) {
    const std::string key = StripTrailingSlash(mRegKey);
    if (key.empty()) return false;
    if (IsDemoPlaying()) return mDemo->UseRecordedResults() && mDemo->ReplayRegistryRead(type, data);
    std::string keyPath, value;
    SplitValueName(key, name, keyPath, value);
    const bool found = RegistryRead(keyPath, value, type, data);
    mDemo->RecordRegistryRead(found, type, data);
    return found;
}

// During playback, success is reported without writing when recorded results are off; otherwise
// the recorded outcome is replayed. A live write records only whether it succeeded.
bool VexaAppBase::WriteRegValue(const std::string& name, int type, const std::vector<uint8_t>& data) {
    const std::string key = StripTrailingSlash(mRegKey);
    if (key.empty()) return false;
    // A replay never changes the stored settings: it answers with what the recorded run got.
    if (IsDemoPlaying()) return !mDemo->UseRecordedResults() || mDemo->ReplayRegistryWrite();
    std::string keyPath, value;
    SplitValueName(key, name, keyPath, value);
    const bool written = RegistryWrite(keyPath, value, type, data);
    mDemo->RecordRegistryWrite(written);
    return written;
}

// Unlike reads and writes, a delete is neither recorded nor replayed, so it reaches the store even
// while a demo plays.
void VexaAppBase::DeleteRegValue(const std::string& name) {
    const std::string key = StripTrailingSlash(mRegKey);
    if (key.empty()) return;
    std::string keyPath, value;
    SplitValueName(key, name, keyPath, value);
    RegistryDelete(keyPath, value);
}

bool VexaAppBase::ReadRegInt(const std::string& name, int& value) {
    int type = 0;
    std::vector<uint8_t> data;
    // Only a REG_DWORD of exactly 4 bytes is accepted; anything else returns false and leaves
    // value untouched. Bytes 2C 01 00 00 build 0x12C, which is 300.
    if (!ReadRegValue(name, type, data) || type != REG_DWORD || data.size() != 4) return false;
    value = static_cast<int>(static_cast<uint32_t>(data[0]) | (static_cast<uint32_t>(data[1]) << 8) |
                             (static_cast<uint32_t>(data[2]) << 16) | (static_cast<uint32_t>(data[3]) << 24));
    return true;
}

bool VexaAppBase::ReadRegBool(const std::string& name, bool& value) {
    int v = 0;
    // Any nonzero stored int reads back as true.
    if (!ReadRegInt(name, v)) return false;
    value = v != 0;
    return true;
}

bool VexaAppBase::ReadRegText(const std::string& name, std::string& value) {
    int type = 0;
    std::vector<uint8_t> data;
    if (!ReadRegValue(name, type, data) || type != REG_SZ) return false;
    // Every byte read is copied into the string, with no conversion.
    value.assign(data.begin(), data.end());
    return true;
}

bool VexaAppBase::ReadRegBytes(const std::string& name, std::vector<uint8_t>& value) {
    int type = 0;
    // The data goes straight into the caller's vector, so on a type mismatch value can already
    // hold the bytes even though false is returned.
    return ReadRegValue(name, type, value) && type == REG_BINARY;
}

bool VexaAppBase::WriteRegInt(const std::string& name, int value) {
    // The value is stored through its unsigned form with the low byte first, so -1 becomes FF FF
    // FF FF and ReadRegInt turns it back into -1.
    const uint32_t u = static_cast<uint32_t>(value);
    return WriteRegValue(name, REG_DWORD,
                         {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                          static_cast<uint8_t>(u >> 24)});
}

bool VexaAppBase::WriteRegBool(const std::string& name, bool value) { return WriteRegInt(name, value ? 1 : 0); }

bool VexaAppBase::WriteRegText(const std::string& name, const std::string& value) {
    return WriteRegValue(name, REG_SZ, std::vector<uint8_t>(value.begin(), value.end()));
}

bool VexaAppBase::WriteRegBytes(const std::string& name, const std::vector<uint8_t>& value) {
    return WriteRegValue(name, REG_BINARY, value);
}

// Takes mRegKey from the "RegistryKey" string, keeping the current key as the default, then loads
// every setting that is present; a missing value leaves its field as it was.
void VexaAppBase::ReadSettings() {
    mReadSettings = true;
    mRegKey = GetString("RegistryKey", mRegKey);
    if (StripTrailingSlash(mRegKey).empty()) return;

    int v = 0;
    // Volumes are stored as percentages: a stored 75 becomes 0.75.
    if (ReadRegInt("MusicVolume", v)) mMusicVolume = v * 0.01;
    if (ReadRegInt("SfxVolume", v)) mSfxVolume = v * 0.01;
    if (ReadRegInt("Muted", v)) mMuteCount = v;
    // ScreenMode 0 means windowed, and any other value means full screen.
    if (ReadRegInt("ScreenMode", v)) mIsWindowed = v == 0;
    if (ReadRegInt("PreferredX", v)) mPreferredX = v;
    if (ReadRegInt("PreferredY", v)) mPreferredY = v;
    if (ReadRegInt("CustomCursors", v)) {
        mCustomCursorsEnabled = v != 0;
        // The cursor is redrawn at once so the new choice shows immediately.
        RefreshCursor();
    }
    if (ReadRegInt("WaitForVSync", v)) mWaitForVSync = v != 0;
    // A nonzero "InProgress" left behind means the previous run never reached WriteSettings.
    if (ReadRegInt("InProgress", v)) mLastShutdownWasGraceful = v == 0;

    // The mark is set only after the old value has been read. Screensaver runs leave the mark
    // alone, but their WriteSettings still clears it.
    if (!mIsScreenSaver) WriteRegInt("InProgress", 1);
}

void VexaAppBase::WriteSettings() {
    if (StripTrailingSlash(mRegKey).empty()) return;
    // The cast truncates, so 0.999 is stored as 99.
    WriteRegInt("MusicVolume", static_cast<int>(mMusicVolume * 100));
    WriteRegInt("SfxVolume", static_cast<int>(mSfxVolume * 100));
    // Only the user's own mutes are kept: a mute caused by losing focus alone gives 1 - 1 = 0 and
    // is saved as unmuted.
    WriteRegInt("Muted", mMuteCount - mAutoMuteCount > 0 ? 1 : 0);
    WriteRegInt("ScreenMode", mIsWindowed ? 0 : 1);
    WriteRegInt("PreferredX", mPreferredX);
    WriteRegInt("PreferredY", mPreferredY);
    WriteRegInt("CustomCursors", mCustomCursorsEnabled ? 1 : 0);
    WriteRegInt("InProgress", 0);
    WriteRegInt("WaitForVSync", mWaitForVSync ? 1 : 0);
}

} // namespace Vexa

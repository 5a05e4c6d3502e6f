/*
 * Serialises a CrashAppInfo into a caller's buffer and parses it back, as records of a 4-byte
 * native-order length followed by that many bytes. Booleans travel as "0" or "1", and the field
 * list as a decimal count followed by name/value pairs. Encode and decode must walk the members in
 * one order, after a layout tag.
 */
#include "framework/crash/CrashAppInfo.h"

#include <cstdint>
#include <cstring>

namespace Vexa {
namespace {

class Writer {
public:
    Writer(char* buf, size_t capacity) : mBuf(buf), mCapacity(capacity) {}
    void Put(const std::string& s) {
        uint32_t n = static_cast<uint32_t>(s.size());
        // Once one record fails, later smaller ones may still fit, so mFailed rather than the
        // position decides the result.
        if (mPos + 4 + s.size() > mCapacity || s.size() > UINT32_MAX) {
            mFailed = true;
            return;
        }
        std::memcpy(mBuf + mPos, &n, 4);
        std::memcpy(mBuf + mPos + 4, s.data(), s.size());
        mPos += 4 + s.size();
    }
    void Put(bool b) { Put(std::string(b ? "1" : "0")); }
    size_t Size() const { return mFailed ? 0 : mPos; }

private:
    char* mBuf;
    size_t mCapacity;
    size_t mPos = 0;
    bool mFailed = false;
};

class Reader {
public:
    Reader(const char* data, size_t size) : mData(data), mSize(size) {}
    bool Get(std::string& s) {
        uint32_t n = 0;
        // Subtracting rather than adding means a huge length prefix cannot wrap around, since mPos
        // never passes mSize.
        if (mSize - mPos < 4) return false;
        std::memcpy(&n, mData + mPos, 4);
        if (mSize - mPos - 4 < n) return false;
        s.assign(mData + mPos + 4, n);
        mPos += 4 + n;
        return true;
    }
    bool Get(bool& b) {
        std::string s;
        if (!Get(s) || (s != "0" && s != "1")) return false;
        b = s == "1";
        return true;
    }
    bool AtEnd() const { return mPos == mSize; }

private:
    const char* mData;
    size_t mSize;
    size_t mPos = 0;
};

const char* const kLayout = "vexa-crash-app-1";

} // namespace

size_t EncodeCrashAppInfo(const CrashAppInfo& info, char* buf, size_t capacity) {
    Writer w(buf, capacity);
    w.Put(std::string(kLayout));
    w.Put(info.mHasApp);
    for (const std::string* s : {&info.mProduct, &info.mVersion, &info.mDebugInfo, &info.mAttachmentPath,
                                 &info.mStateFolder, &info.mReportHost, &info.mVideoDriver, &info.mAudioDriver})
        w.Put(*s);
    w.Put(info.mShowWindow);
    w.Put(info.mDemoPlaying);
    w.Put(std::to_string(info.mFields.size()));
    for (const auto& [name, value] : info.mFields) {
        w.Put(name);
        w.Put(value);
    }
    return w.Size();
}

bool DecodeCrashAppInfo(const char* data, size_t size, CrashAppInfo& info) {
    Reader r(data, size);
    // Reset first so nothing from a previous value survives, though a failed decode can leave
    // members partly filled.
    info = CrashAppInfo();
    std::string layout, count;
    if (!r.Get(layout) || layout != kLayout || !r.Get(info.mHasApp)) return false;
    for (std::string* s : {&info.mProduct, &info.mVersion, &info.mDebugInfo, &info.mAttachmentPath,
                           &info.mStateFolder, &info.mReportHost, &info.mVideoDriver, &info.mAudioDriver})
        if (!r.Get(*s)) return false;
    if (!r.Get(info.mShowWindow) || !r.Get(info.mDemoPlaying) || !r.Get(count)) return false;
    // At most six digits keeps stoul in range and caps the count at 999999, and every counted
    // field must still be present in the data.
    if (count.empty() || count.size() > 6 || count.find_first_not_of("0123456789") != std::string::npos) return false;
    for (unsigned long i = 0, n = std::stoul(count); i < n; ++i) {
        std::pair<std::string, std::string> field;
        if (!r.Get(field.first) || !r.Get(field.second)) return false;
        info.mFields.push_back(std::move(field));
    }
    // Bytes left over after the last field make the whole decode fail.
    return r.AtEnd();
}

} // namespace Vexa

// Reading the exported keyframe text into channels.

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/anim/MohoAnim.h"

namespace {

constexpr size_t kMaxLineLength = 999;

// Hands out the text line by line. A line ends at a carriage return, a line feed or the end of
// the text; the run of line breaks after it is skipped, so blank lines never come out. A longer
// line than the reader holds is cut and the rest of it dropped.
class LineReader {
public:
    LineReader(const char* text, size_t length) : mText(text), mEnd(text + length) {}

    bool Next(std::string& line) {
        if (mText >= mEnd) return false;
        const char* start = mText;
        while (mText < mEnd && *mText != '\r' && *mText != '\n') ++mText;
        line.assign(start, std::min<size_t>(size_t(mText - start), kMaxLineLength));
        while (mText < mEnd && (*mText == '\r' || *mText == '\n')) ++mText;
        return true;
    }

private:
    const char* mText;
    const char* mEnd;
};

bool Contains(const std::string& line, const char* what) { return line.find(what) != std::string::npos; }

// Reads a decimal integer the way a "%d" conversion does (leading blanks skipped); values beyond
// the int range saturate. False when no digits follow.
bool ReadInt(const char*& at, int& out) {
    char* end = nullptr;
    long long v = std::strtoll(at, &end, 10);
    if (end == at) return false;
    out = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : int(v);
    at = end;
    return true;
}

bool ReadFloat(const char*& at, float& out) {
    char* end = nullptr;
    float v = std::strtof(at, &end);
    if (end == at) return false;
    out = v;
    at = end;
    return true;
}

float Clamp01(float v) {
    if (!(v > 0.0f)) return 0.0f;  // NaN too
    return v > 1.0f ? 1.0f : v;
}

class Parser {
public:
    Parser(MohoAnim& anim, const char* text, size_t length) : mAnim(anim), mLines(text, length) {}

    void Run() {
        while (mLines.Next(mLine)) {
            if (!mLine.empty() && mLine[0] == '}') return;
            // Each check looks at the line as the previous block left it.
            if (Contains(mLine, "frame_range")) FrameRange();
            if (Contains(mLine, "translation") && !KeyBlock(MohoAnim::TRANSLATION_X, MohoAnim::TRANSLATION_Y)) return;
            if (Contains(mLine, "rotation_z") && !KeyBlock(MohoAnim::ROTATION, -1)) return;
            if (Contains(mLine, "scale") && !Contains(mLine, "scale_") &&
                !KeyBlock(MohoAnim::SCALE_X, MohoAnim::SCALE_Y))
                return;
            if (Contains(mLine, "alpha") && !Contains(mLine, "_alpha")) {
                mAnim.mHasAlpha = true;
                if (!KeyBlock(MohoAnim::ALPHA, -1, true)) return;
            }
            if (Contains(mLine, "### mesh layer values") && !MeshBlocks()) return;
        }
    }

private:
    void FrameRange() {
        const char* at = mLine.c_str() + mLine.find("frame_range") + std::strlen("frame_range");
        if (ReadInt(at, mAnim.mFrameStart)) ReadInt(at, mAnim.mFrameEnd);
    }

    // Key time of a frame. A zero-length frame range cannot place keys in time: such keys all
    // sit at time 0, so the channel starts at its first value and holds its last one after.
    float KeyTime(int frame) const {
        int64_t length = int64_t(mAnim.mFrameEnd) - int64_t(mAnim.mFrameStart);
        if (length == 0) return 0.0f;
        return float(frame) / float(length);
    }

    // Reads one key block into channel `first` (and `second` when it is not -1). False when the
    // text ended before the block was complete; the keys read so far stay.
    bool KeyBlock(int first, int second, bool clamp = false) {
        do {
            if (!mLines.Next(mLine)) return false;
        } while (!Contains(mLine, "keys "));
        int count = 0;
        const char* at = mLine.c_str() + mLine.find("keys ") + std::strlen("keys");
        ReadInt(at, count);

        KeyTrack& a = mAnim.mChannels[first];
        float valueA = 0, valueB = 0, lastTime = 0;
        int frame = 0, unused = 0;
        float ignored = 0;
        for (int i = 0; i < count; ++i) {
            if (!mLines.Next(mLine)) return false;
            // A key line: frame, interpolation kind, two tangent weights, value A, value B. The
            // fields are read until the first that does not parse; the rest keep their values.
            const char* p = mLine.c_str();
            while (*p == '\t') ++p;
            (void)(ReadInt(p, frame) && ReadInt(p, unused) && ReadFloat(p, ignored) && ReadFloat(p, ignored) &&
                   ReadFloat(p, valueA) && ReadFloat(p, valueB));
            if (clamp) {
                valueA = Clamp01(valueA);
                valueB = Clamp01(valueB);
            }
            lastTime = KeyTime(frame);
            a.Add(lastTime, valueA);
            if (second >= 0) mAnim.mChannels[second].Add(lastTime, valueB);
        }
        // Every channel in the file ends at time 1 or later: close it with the last values read.
        if (count <= 0 || lastTime < 1.0f) {
            a.Add(1.0f, valueA);
            if (second >= 0) mAnim.mChannels[second].Add(1.0f, valueB);
        }
        return true;
    }

    bool MeshBlocks() {
        mAnim.mMesh = true;
        for (int corner = 0; corner < 4; ++corner) {
            if (!KeyBlock(MohoAnim::CORNER1_X + 2 * corner, MohoAnim::CORNER1_Y + 2 * corner)) return false;
            do {
                if (!mLines.Next(mLine)) return false;
            } while (!Contains(mLine, "true"));
        }
        return true;
    }

    MohoAnim& mAnim;
    LineReader mLines;
    std::string mLine;
};

} // namespace

void MohoAnim::Parse(const char* text, size_t length) {
    if (!text || length == 0) return;  // an empty file has no buffer at all
    // The text ends at its first NUL, as a C string would.
    const void* nul = std::memchr(text, '\0', length);
    if (nul) length = size_t(static_cast<const char*>(nul) - text);
    Parser(*this, text, length).Run();
}

/*
 * String helpers, a replaceable random generator and a debug line writer shared by the game code.
 * RandomFloat and RandomInt both draw one step from 0 to 999 from whatever generator
 * SetRandomSource last installed and scale it into their range.
 */
#include "game/core/Helpers.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "framework/app/AppRandom.h"
#include "framework/platform/DebugOutput.h"

namespace {

// The framework's generator, which a demo seeds: replays draw the same numbers.
int FrameworkRand() { return Vexa::RandomNext(); }

RandomSource gRandomSource = &FrameworkRand;

// Always non-negative, even if a replacement generator hands out negative numbers.
int NextStep() {
    // In C++ a negative number keeps its sign under %, so a generator result of -7 gives -7 here
    // and 993 after the correction.
    int r = gRandomSource() % 1000;
    return r < 0 ? r + 1000 : r;
}

} // namespace

// A null source gives an empty string. Otherwise up to limit characters are copied, so destination
// needs limit + 1 bytes.
void BoundedCopy(const char* source, char* destination, int limit) {
    int i = 0;
    if (source) {
        for (; i < limit && source[i] != '\0'; ++i) destination[i] = source[i];
    }
    destination[i] = '\0';
}

// The text must not be null.
int StringLength(const char* text) {
    int n = 0;
    while (text[n] != '\0') ++n;
    return n;
}

void UpperCaseAscii(char* text) {
    for (; *text; ++text)
        if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
}

int CompareNoCase(const char* a, const char* b) {
    // Only A..Z are folded. The unsigned cast makes bytes above 127 compare as 128..255 rather
    // than as negatives.
    auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : int(c); };
    for (;; ++a, ++b) {
        int ca = lower(static_cast<unsigned char>(*a));
        int cb = lower(static_cast<unsigned char>(*b));
        if (ca != cb) return ca - cb;
        if (ca == 0) return 0;
    }
}

float RandomFloat(float low, float high) {
    // Step 500 with low 0 and high 10 gives 5.0. The largest step, 999, gives 9.99.
    return static_cast<float>(low + NextStep() * 0.001 * (static_cast<double>(high) - low));
}

int RandomInt(int low, int high) {
    // The + 0.5 rounds the scaled step. With low 0 and high 3, step 833 gives 2.999 and stays 2,
    // while step 834 gives 3.002 and becomes 3.
    return low + static_cast<int>(NextStep() * 0.001 * (static_cast<double>(high) - low) + 0.5);
}

RandomSource SetRandomSource(RandomSource source) {
    RandomSource old = gRandomSource;
    // A null source restores the framework generator. The previous one is returned so a test can
    // put it back.
    gRandomSource = source ? source : &FrameworkRand;
    return old;
}

void DebugTrace(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, 1023, format, args);
    va_end(args);
    // Anything past 1022 characters is cut so the newline always fits.
    if (n < 0) n = 0;
    // A negative result is an encoding error and leaves an empty line. Clamping to 1022 keeps
    // index n + 1 inside the buffer.
    if (n > 1022) n = 1022;
    buffer[n] = '\n';
    buffer[n + 1] = '\0';
    Vexa::DebugOutput(buffer);
}

#include "game/anim/KeyTrack.h"

void KeyTrack::Add(float time, float value) {
    if (count < kMaxKeys) ++count;
    keys[count - 1] = Key{time, value};
}

float KeyTrack::Evaluate(float p) const {
    if (p < 0.0f) p = 0.0f;
    if (p > 1.0f) p = 1.0f;
    if (count <= 0) return 0.0f;
    if (p == 0.0f || count == 1) return keys[0].value;
    if (p == 1.0f) return keys[count - 1].value;
    for (int i = 1; i < count; ++i) {
        if (keys[i].time > p) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            // Only a damaged file puts two keys at one time before p; the later key wins.
            if (b.time == a.time) return b.value;
            float f = (p - a.time) / (b.time - a.time);
            return (1.0f - f) * a.value + f * b.value;
        }
    }
    return keys[count - 1].value;
}

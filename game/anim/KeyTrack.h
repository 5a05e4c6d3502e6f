#pragma once

// One animation channel: keys mapping a normalized time (normally 0..1) to a value, in file order.
struct KeyTrack {
    static constexpr int kMaxKeys = 32;

    struct Key {
        float time = 0;
        float value = 0;
    };

    // Appends a key. A full track keeps its first 31 keys and lets the last slot follow the newest
    // key, so the channel still ends where the file's track ends.
    void Add(float time, float value);
    // The value at position p (clamped to 0..1): linear between the keys around p, the first key's
    // value at 0, the last key's value at 1 and past the last key, 0 for an empty track.
    float Evaluate(float p) const;

    Key keys[kMaxKeys];
    int count = 0;
};

#pragma once

#include <climits>

// Truncation toward zero of a float, as the drawing code turns positions and colours into
// integers, saturating instead of overflowing for values no screen holds (NaN gives 0).
inline int TruncToInt(float v) {
    if (!(v == v)) return 0;
    if (v >= 2147483520.0f) return INT_MAX;
    if (v <= -2147483648.0f) return INT_MIN;
    return int(v);
}

// A colour or alpha channel 0..1 as a byte value: truncation of value x 255, kept to 0..255.
inline int ChannelByte(float v) {
    int b = TruncToInt(v * 255.0f);
    return b < 0 ? 0 : b > 255 ? 255 : b;
}

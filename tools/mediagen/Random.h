#pragma once
// A small fixed-seed generator (xorshift64*) so that every run scatters stars, sparkles and
// noise the same way on every machine.
#include <cstdint>

namespace mediagen {

class Random {
 public:
  explicit Random(uint64_t seed) : mState(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {
    if (mState == 0) mState = 1;
  }
  uint64_t next() {
    mState ^= mState >> 12;
    mState ^= mState << 25;
    mState ^= mState >> 27;
    return mState * 0x2545F4914F6CDD1Dull;
  }
  // Uniform in [0, 1).
  double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
  double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
  // Uniform in [-1, 1).
  double signedUnit() { return unit() * 2.0 - 1.0; }

 private:
  uint64_t mState;
};

}  // namespace mediagen

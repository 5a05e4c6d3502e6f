/*
 * Each voice supplies a per-sample function of time since its note start, and render turns the
 * start into a frame index and adds every sample into the StereoBuffer with pan and optional wrap,
 * so voices mix by summation in any order. pad, bass and lead shape themselves with adsr; bell,
 * pluck, kick, shaker and tick use their own exponential decays. reverb feeds the summed channels
 * through eight combs and four all-passes per side and adds the result back, normalise rescales to
 * a peak, and interleave and mono flatten the buffer for encoding.
 */
#include "tools/mediagen/Synth.h"

#include <algorithm>
#include <cmath>

namespace mediagen {
namespace {

constexpr double kTwoPi = 2.0 * M_PI;

// Attack-decay-sustain-release envelope; t in seconds from the note start.
double adsr(double t, double attack, double decay, double sustain, double held, double release) {
  // Before the note starts the envelope is silent.
  if (t < 0) return 0;
  double level;
  if (t < attack) {
    level = t / attack;
  } else if (t < attack + decay) {
    level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
  } else {
    level = sustain;
  }
  if (t > held) {
    const double r = (t - held) / release;
    if (r >= 1) return 0;
    // The release starts from wherever the envelope stood at held, even mid-attack, then falls as
    // (1-r)^2; e.g. bass (attack 0.008, decay 0.2, sustain 0.7) held 0.1 is at 0.862, and at t 0.2
    // r is 0.5, giving 0.215.
    const double atRelease = held < attack ? held / attack : (held < attack + decay ? 1.0 - (1.0 - sustain) * (held - attack) / decay : sustain);
    level = atRelease * (1 - r) * (1 - r);
  }
  return level;
}

template <typename Fn>
void render(StereoBuffer& out, double start, double seconds, float pan, bool wrap, Fn sample) {
  // A negative start is clamped to frame 0 and the voice still plays from its own t = 0; frames
  // past the end are dropped by add unless wrap is set.
  const size_t first = size_t(std::max(0.0, start) * kRate);
  const size_t count = size_t(seconds * kRate);
  for (size_t i = 0; i < count; ++i) {
    const double t = double(i) / kRate;
    out.add(first + i, float(sample(t)), pan, wrap);
  }
}

}  // namespace

double noteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

void bell(StereoBuffer& out, const Voice& v, bool wrap) {
  const double f = noteHz(v.midi);
  // Lower notes ring longer: midi 84 is about 1046.5 Hz, so decay is about 0.957 s and the note
  // renders for about 3.83 s.
  const double decay = 0.9 + 60.0 / f;
  // The partials at 2, 3 and 5.4 times f die faster than the fundamental, so the tone mellows as
  // it rings.
  render(out, v.start, decay * 4, v.pan, wrap, [&](double t) {
    const double env = (t < 0.003 ? t / 0.003 : 1.0);
    const double a = std::exp(-t / decay) * std::sin(kTwoPi * f * t);
    const double b = 0.35 * std::exp(-t / (decay * 0.45)) * std::sin(kTwoPi * f * 2.0 * t);
    const double c = 0.18 * std::exp(-t / (decay * 0.2)) * std::sin(kTwoPi * f * 3.0 * t + 0.3);
    const double d = 0.1 * std::exp(-t / (decay * 0.08)) * std::sin(kTwoPi * f * 5.4 * t);
    return v.gain * env * (a + b + c + d);
  });
}

void pluck(StereoBuffer& out, const Voice& v, bool wrap) {
  const double f = noteHz(v.midi);
  const double decay = 0.25 + 30.0 / f;
  // Rendering stops after five decays or 0.6 s past the held part, whichever is sooner; past
  // length an extra 0.08 s decay damps the string.
  render(out, v.start, std::min(decay * 5, v.length + 0.6), v.pan, wrap, [&](double t) {
    const double env = (t < 0.004 ? t / 0.004 : 1.0) * std::exp(-t / decay) *
                       (t > v.length ? std::exp(-(t - v.length) / 0.08) : 1.0);
    double s = 0;
    // Six harmonics weighted 1/h, each fading faster the higher it is.
    for (int h = 1; h <= 6; ++h) s += std::sin(kTwoPi * f * h * t) / h * std::exp(-t * h * 3.0);
    return v.gain * env * s * 0.7;
  });
}

// One cycle of the pad's band-limited, softened saw, read by phase.
const std::vector<float>& padTable() {
  // Built once on the first call and shared by every pad note afterwards.
  static const std::vector<float> table = [] {
    std::vector<float> t(4096);
    for (size_t i = 0; i < t.size(); ++i) {
      const double x = kTwoPi * double(i) / double(t.size());
      double s = 0;
      for (int h = 1; h <= 8; ++h) s += std::sin(x * h + h * 0.7) / h * (1.0 / (1 + h * h * 0.08));
      t[i] = float(s);
    }
    return t;
  }();
  return table;
}

void pad(StereoBuffer& out, const Voice& v, bool wrap) {
  const double f = noteHz(v.midi);
  const double release = 0.8;
  const double detune[3] = {-0.006, 0.0, 0.0065};
  const std::vector<float>& table = padTable();
  const double size = double(table.size());
  // Three detuned oscillators with staggered start phases beat against each other; the phases live
  // outside the lambda, so they advance once per call, which relies on render calling it once per
  // frame in order.
  double phase[3] = {0.0, 0.31, 0.67};
  render(out, v.start, v.length + release, v.pan, wrap, [&](double t) {
    const double env = adsr(t, 0.35, 0.4, 0.8, v.length, release);
    double s = 0;
    for (int k = 0; k < 3; ++k) {
      const double pos = phase[k] * size;
      // Linear interpolation between neighbouring entries, wrapping from the last entry to the
      // first.
      const size_t i = size_t(pos) % table.size();
      const double frac = pos - std::floor(pos);
      s += table[i] * (1 - frac) + table[(i + 1) % table.size()] * frac;
      phase[k] += f * (1 + detune[k]) / kRate;
      // Keeps the phase in [0, 1) so pos stays inside the table.
      phase[k] -= std::floor(phase[k]);
    }
    return v.gain * env * s * 0.25;
  });
}

void bass(StereoBuffer& out, const Voice& v, bool wrap) {
  const double f = noteHz(v.midi);
  render(out, v.start, v.length + 0.25, v.pan, wrap, [&](double t) {
    const double env = adsr(t, 0.008, 0.2, 0.7, v.length, 0.2);
    // asin of a sine gives a triangle wave in [-1, 1].
    const double tri = 2.0 / M_PI * std::asin(std::sin(kTwoPi * f * t));
    return v.gain * env * (0.7 * std::sin(kTwoPi * f * t) + 0.3 * tri);
  });
}

void lead(StereoBuffer& out, const Voice& v, bool wrap) {
  const double f = noteHz(v.midi);
  render(out, v.start, v.length + 0.3, v.pan, wrap, [&](double t) {
    const double env = adsr(t, 0.02, 0.15, 0.7, v.length, 0.25);
    // A 0.4% vibrato at 5.2 Hz that fades in over the first 0.3 s.
    const double vib = 1 + 0.004 * std::sin(kTwoPi * 5.2 * t) * std::min(1.0, t / 0.3);
    double s = 0;
    // Odd harmonics only (1, 3, 5, 7, 9), a rounded square.
    for (int h = 1; h <= 9; h += 2) s += std::sin(kTwoPi * f * vib * h * t) / h * std::exp(-h * 0.25);
    return v.gain * env * s * 0.6;
  });
}

void kick(StereoBuffer& out, double start, double gain, bool wrap) {
  double phase = 0;
  render(out, start, 0.35, 0.0f, wrap, [&](double t) {
    // Pitch sweeps from 135 Hz down towards 45 Hz; accumulating phase keeps the sweep continuous.
    const double f = 45 + 90 * std::exp(-t / 0.03);
    phase += kTwoPi * f / kRate;
    return gain * std::exp(-t / 0.12) * std::sin(phase);
  });
}

void shaker(StereoBuffer& out, double start, double gain, float pan, Random& rnd, bool wrap) {
  double hp = 0, last = 0, lp = 0, lp2 = 0;
  render(out, start, 0.09, pan, wrap, [&](double t) {
    const double n = rnd.signedUnit();
    hp = 0.75 * (hp + n - last);  // high-pass: keeps the hiss, drops the rumble
    last = n;
    // and a gentle low-pass above it, so the hiss is soft rather than sharp
    lp += (hp - lp) * 0.45;
    lp2 += (lp - lp2) * 0.45;
    const double env = (t < 0.012 ? t / 0.012 : std::exp(-(t - 0.012) / 0.022));
    return gain * 1.6 * env * lp2;
  });
}

void tick(StereoBuffer& out, double start, double gain, float pan, bool wrap) {
  render(out, start, 0.04, pan, wrap, [&](double t) {
    return gain * std::exp(-t / 0.006) * (std::sin(kTwoPi * 3100 * t) + 0.5 * std::sin(kTwoPi * 4700 * t));
  });
}

namespace {

// A feedback delay with a one-pole low-pass in the loop: damp softens each echo and feedback sets
// how long it rings.
struct Comb {
  std::vector<float> line;
  size_t pos = 0;
  float store = 0;
  float feedback, damp;
  float process(float in) {
    const float out = line[pos];
    store = out * (1 - damp) + store * damp;
    line[pos] = in + store * feedback;
    pos = (pos + 1) % line.size();
    return out;
  }
};

// Each all-pass uses a fixed 0.5 gain.
struct AllPass {
  std::vector<float> line;
  size_t pos = 0;
  float process(float in) {
    const float buffered = line[pos];
    const float out = -in + buffered;
    line[pos] = in + buffered * 0.5f;
    pos = (pos + 1) % line.size();
    return out;
  }
};

}  // namespace

void reverb(StereoBuffer& buffer, float wet, float roomSize, bool wrap) {
  // Lengths are in samples; the right channel's lines are 23 samples longer so the two sides
  // differ into stereo.
  const int combLengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  const int allPassLengths[4] = {556, 441, 341, 225};
  const int spread = 23;
  std::vector<Comb> combs[2];
  std::vector<AllPass> passes[2];
  for (int ch = 0; ch < 2; ++ch) {
    for (int len : combLengths) {
      combs[ch].push_back(Comb{std::vector<float>(size_t(len + ch * spread), 0.0f), 0, 0, roomSize, 0.3f});
    }
    for (int len : allPassLengths) passes[ch].push_back(AllPass{std::vector<float>(size_t(len + ch * spread), 0.0f), 0});
  }
  const size_t n = buffer.frames();
  std::vector<float> outL(n, 0), outR(n, 0);
  // With wrap the first pass only warms the reverb up on the loop's end, so the second pass
  // starts with the tail that the end leaves behind.
  const int passesOver = wrap ? 2 : 1;
  for (int pass = 0; pass < passesOver; ++pass) {
    for (size_t i = 0; i < n; ++i) {
      // Both channels get the same mono sum, scaled well down before eight combs add together.
      const float in = (buffer.left[i] + buffer.right[i]) * 0.015f;
      float l = 0, r = 0;
      for (auto& c : combs[0]) l += c.process(in);
      for (auto& c : combs[1]) r += c.process(in);
      for (auto& a : passes[0]) l = a.process(l);
      for (auto& a : passes[1]) r = a.process(r);
      // Only the last pass is kept; with wrap the delay lines still hold the first pass's tail.
      if (pass == passesOver - 1) {
        outL[i] = l;
        outR[i] = r;
      }
    }
  }
  for (size_t i = 0; i < n; ++i) {
    // The wet signal is added on top of the unchanged dry signal.
    buffer.left[i] += outL[i] * wet;
    buffer.right[i] += outR[i] * wet;
  }
}

void normalise(StereoBuffer& buffer, float peak) {
  float highest = 0;
  for (size_t i = 0; i < buffer.frames(); ++i) {
    highest = std::max(highest, std::max(std::abs(buffer.left[i]), std::abs(buffer.right[i])));
  }
  // A silent buffer is left alone, avoiding a division by zero.
  if (highest <= 0) return;
  // k also amplifies quiet buffers: a peak of 1.4 with target 0.7 gives k 0.5, a peak of 0.35
  // gives k 2.
  const float k = peak / highest;
  for (size_t i = 0; i < buffer.frames(); ++i) {
    buffer.left[i] *= k;
    buffer.right[i] *= k;
  }
}

std::vector<float> interleave(const StereoBuffer& buffer) {
  // Left samples at even indices, right at odd.
  std::vector<float> out(buffer.frames() * 2);
  for (size_t i = 0; i < buffer.frames(); ++i) {
    out[i * 2] = buffer.left[i];
    out[i * 2 + 1] = buffer.right[i];
  }
  return out;
}

std::vector<float> mono(const StereoBuffer& buffer) {
  std::vector<float> out(buffer.frames());
  // A centred voice adds 0.707 of its value to each side, so its mono level is 0.707 of the value.
  for (size_t i = 0; i < buffer.frames(); ++i) out[i] = (buffer.left[i] + buffer.right[i]) * 0.5f;
  return out;
}

}  // namespace mediagen

// The five sound effects: a pop, a soft low buzz, a bright chime, an explosion with a long
// tail and a two-second maker jingle. Mono, 44.1 kHz, Ogg Vorbis.
#include <algorithm>
#include <cmath>

#include "tools/mediagen/Generators.h"
#include "tools/mediagen/OggEncoder.h"
#include "tools/mediagen/Synth.h"

namespace mediagen {
namespace {

constexpr double kTwoPi = 2.0 * M_PI;

StereoBuffer seconds(double s) { return StereoBuffer(size_t(s * kRate)); }

// Fades the last part out so that every effect ends in silence.
void fadeOut(StereoBuffer& b, double seconds) {
  const size_t n = std::min(b.frames(), size_t(seconds * kRate));
  for (size_t i = b.frames() - n; i < b.frames(); ++i) {
    const float k = float(b.frames() - i) / float(n);
    b.left[i] *= k * k;
    b.right[i] *= k * k;
  }
}

// A bubbly pop: a quick downward blip with a tiny click on top.
StereoBuffer pop() {
  StereoBuffer b = seconds(0.25);
  double phase = 0;
  for (size_t i = 0; i < b.frames(); ++i) {
    const double t = double(i) / kRate;
    const double f = 320 + 900 * std::exp(-t / 0.025);
    phase += kTwoPi * f / kRate;
    const double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.045);
    const double click = t < 0.004 ? (1 - t / 0.004) * std::sin(kTwoPi * 2500 * t) * 0.3 : 0;
    b.add(i, float(0.8 * env * std::sin(phase) + click), 0);
  }
  return b;
}

// A wrong letter: a soft, low, slightly wobbling buzz that sinks.
StereoBuffer buzz() {
  StereoBuffer b = seconds(0.45);
  double phase = 0, lowpass = 0;
  for (size_t i = 0; i < b.frames(); ++i) {
    const double t = double(i) / kRate;
    const double f = 130 - 35 * t + 3 * std::sin(kTwoPi * 11 * t);
    phase += f / kRate;
    const double saw = 2 * (phase - std::floor(phase + 0.5));
    lowpass += (saw - lowpass) * 0.08;
    const double env = std::min(1.0, t / 0.015) * (t > 0.3 ? std::max(0.0, 1 - (t - 0.3) / 0.15) : 1.0);
    b.add(i, float(0.7 * env * lowpass), 0);
  }
  return b;
}

// A right letter: two bright bell notes a major third apart with a sparkle.
StereoBuffer chime() {
  StereoBuffer b = seconds(1.3);
  bell(b, voice(0.0, 0.5, 84, 0.35, 0.0f), false);
  bell(b, voice(0.07, 0.5, 88, 0.32, 0.0f), false);
  bell(b, voice(0.14, 0.5, 91, 0.22, 0.0f), false);
  reverb(b, 0.25f, 0.8f, false);
  fadeOut(b, 0.3);
  return b;
}

// The bomb: a thump, a roar of filtered noise that darkens as it fades, a long low rumble
// and scattered crackles of debris, driven softly into saturation so it sounds big without
// clipping. Every part is filtered and every burst rises and falls smoothly: no sample jumps
// far from the one before, so nothing clicks.
StereoBuffer explosion() {
  StereoBuffer b = seconds(3.8);
  Random rnd(99);
  double phase = 0, low = 0, low2 = 0, rumble = 0, rumble2 = 0;
  double crackle = 0, crackleLeft = 0, crackleLow = 0, crackleLow2 = 0;
  double out1 = 0, out2 = 0;
  constexpr double kCrackleLength = 0.018;
  for (size_t i = 0; i < b.frames(); ++i) {
    const double t = double(i) / kRate;
    const double thumpF = 36 + 85 * std::exp(-t / 0.06);
    phase += kTwoPi * thumpF / kRate;
    const double thump = std::min(1.0, t / 0.003) * std::exp(-t / 0.35) * std::sin(phase);
    const double cutoff = 0.012 + 0.13 * std::exp(-t / 0.3);
    const double n = rnd.signedUnit();
    low += (n - low) * cutoff;
    low2 += (low - low2) * cutoff;
    const double roar = low2 * std::min(1.0, t / 0.01) * std::exp(-t / 1.1) * 4.2;
    rumble += (n - rumble) * 0.004;
    rumble2 += (rumble - rumble2) * 0.004;
    const double rum = rumble2 * 28.0 * std::min(1.0, t / 0.05) * std::exp(-t / 1.4);
    // Crackles: short bursts of muffled noise under a smooth bell-shaped envelope, rarer as the
    // fire dies down.
    if (crackleLeft <= 0 && t > 0.15 && rnd.unit() < 0.0009 * std::exp(-t / 1.3)) {
      crackleLeft = kCrackleLength;
      crackle = rnd.range(0.5, 1.1);
    }
    crackleLow += (n - crackleLow) * 0.22;
    crackleLow2 += (crackleLow - crackleLow2) * 0.22;
    double c = 0;
    if (crackleLeft > 0) {
      const double along = 1.0 - crackleLeft / kCrackleLength;
      c = crackle * crackleLow2 * std::sin(M_PI * along) * std::sin(M_PI * along);
      crackleLeft -= 1.0 / kRate;
    }
    const double x = 0.8 * thump + roar + rum + c;
    // A last gentle low-pass (about 5 kHz) takes the edge off whatever the saturation adds.
    out1 += (std::tanh(1.6 * x) / std::tanh(1.6) - out1) * 0.5;
    out2 += (out1 - out2) * 0.5;
    b.add(i, float(out2), 0);
  }
  reverb(b, 0.35f, 0.86f, false);
  fadeOut(b, 1.0);
  return b;
}

// The maker's jingle: a rising arpeggio of mallets over a soft chord, two seconds.
StereoBuffer jingle() {
  StereoBuffer b = seconds(2.0);
  const double notes[] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i) bell(b, voice(i * 0.11, 0.5, notes[i], 0.26, 0.0f), false);
  for (double m : {60.0, 64.0, 67.0, 72.0}) pad(b, voice(0.05, 1.1, m, 0.12, 0.0f), false);
  bell(b, voice(0.62, 0.5, 96, 0.12, 0.0f), false);
  reverb(b, 0.3f, 0.82f, false);
  fadeOut(b, 0.3);
  return b;
}

void save(MediaWriter& out, const std::string& name, StereoBuffer buffer, int serial, float peak = 0.7f) {
  normalise(buffer, peak);
  out.write("audio/" + name + ".ogg", encodeOgg(mono(buffer), 1, kRate, 0.5f, serial));
}

}  // namespace

void writeSoundEffects(MediaWriter& out) {
  save(out, "appear", pop(), 101);
  save(out, "badchoice", buzz(), 102, 0.45f);
  save(out, "goodchoice", chime(), 103);
  save(out, "boom", explosion(), 104);
  save(out, "intro", jingle(), 105);
}

}  // namespace mediagen

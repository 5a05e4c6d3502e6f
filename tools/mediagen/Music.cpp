// The two music loops, composed here note by note and played by the synthesiser: a gentle
// title tune in F major (80 beats a minute, 16 bars, 48 s) and a ticking, pressing play tune
// in A minor (120 beats a minute, 24 bars, 48 s). Both are rendered with every note and
// echo that runs past the end folded back onto the beginning, so the loop point is seamless.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/mediagen/Generators.h"
#include "tools/mediagen/OggEncoder.h"
#include "tools/mediagen/Synth.h"

namespace mediagen {
namespace {

struct Note {
  double beat;  // from the start of the bar
  double beats;
  int midi;
};

struct Chord {
  int root;                 // bass note
  std::vector<int> tones;   // pad and arpeggio notes
};

class Song {
 public:
  Song(double bpm, int bars) : mBeat(60.0 / bpm), mBars(bars), mBuffer(size_t(bars * 4 * 60.0 / bpm * kRate)) {}
  double at(int bar, double beat) const { return (bar * 4 + beat) * mBeat; }
  double beats(double n) const { return n * mBeat; }
  StereoBuffer& buffer() { return mBuffer; }
  int bars() const { return mBars; }

 private:
  double mBeat;
  int mBars;
  StereoBuffer mBuffer;
};

// Both loops play at the same loudness: the mix is scaled to one RMS level (so the drums' peaks
// of the play tune do not make it quieter than the title tune), its peaks kept below 0.9.
std::vector<float> finish(StereoBuffer& b, float wet, float room) {
  constexpr double kTargetRms = 0.14;  // about -17 dB
  reverb(b, wet, room, true);
  double sum = 0;
  float highest = 0;
  for (size_t i = 0; i < b.frames(); ++i) {
    sum += double(b.left[i]) * b.left[i] + double(b.right[i]) * b.right[i];
    highest = std::max(highest, std::max(std::abs(b.left[i]), std::abs(b.right[i])));
  }
  const double rms = std::sqrt(sum / double(2 * std::max<size_t>(1, b.frames())));
  if (rms > 0) normalise(b, float(std::min(kTargetRms / rms * highest, 0.9)));
  return interleave(b);
}

std::vector<float> titleTune() {
  Song s(80, 16);
  StereoBuffer& b = s.buffer();
  const Chord F{41, {57, 60, 65}}, Dm{38, {57, 62, 65}}, Bb{34, {58, 62, 65}}, C{36, {55, 60, 64}},
      Am{33, {57, 60, 64}};
  // Eight bars of harmony, each entry half a bar.
  const Chord* progression[16] = {&F, &F, &Dm, &Dm, &Bb, &Bb, &C, &C, &F, &F, &Am, &Am, &Bb, &C, &F, &F};
  const std::vector<std::vector<Note>> melody = {
      {{0, 1, 69}, {1, 1, 72}, {2, 2, 77}},
      {{0, 1, 76}, {1, 1, 74}, {2, 2, 69}},
      {{0, 1, 74}, {1, 1, 72}, {2, 1, 70}, {3, 1, 69}},
      {{0, 3, 67}},
      {{0, 1, 69}, {1, 1, 72}, {2, 1, 77}, {3, 1, 79}},
      {{0, 2, 81}, {2, 2, 76}},
      {{0, 1, 77}, {1, 1, 74}, {2, 1, 76}, {3, 1, 79}},
      {{0, 4, 77}},
  };
  for (int bar = 0; bar < s.bars(); ++bar) {
    const bool second = bar >= 8;
    for (int half = 0; half < 2; ++half) {
      const Chord& ch = *progression[(bar % 8) * 2 + half];
      const double t = s.at(bar, half * 2);
      bass(b, voice(t, s.beats(1.6), double(ch.root + 12), 0.32, 0), true);
      for (size_t i = 0; i < ch.tones.size(); ++i) {
        pad(b, voice(t, s.beats(1.9), double(ch.tones[i]), 0.07, float(i) * 0.4f - 0.4f), true);
      }
      // A rolling arpeggio of plucks, eighth notes.
      const int pattern[4] = {0, 1, 2, 1};
      for (int e = 0; e < 4; ++e) {
        const int note = ch.tones[size_t(pattern[e])] + (e == 2 ? 12 : 0);
        pluck(b, voice(t + s.beats(e * 0.5), s.beats(0.45), double(note), 0.11, e % 2 ? 0.35f : -0.35f), true);
      }
    }
    for (const Note& n : melody[size_t(bar % 8)]) {
      bell(b, voice(s.at(bar, n.beat), s.beats(n.beats), double(n.midi + (second ? 12 : 0)), second ? 0.16 : 0.2, 0.1f), true);
      if (second) {
        lead(b, voice(s.at(bar, n.beat), s.beats(n.beats) * 0.9, double(n.midi), 0.09, -0.1f), true);
      }
    }
  }
  return finish(b, 0.45f, 0.84f);
}

std::vector<float> playTune() {
  Song s(120, 24);
  StereoBuffer& b = s.buffer();
  Random rnd(2024);
  const Chord Am{33, {57, 60, 64}}, F{29, {57, 60, 65}}, G{31, {55, 59, 62}}, E{28, {56, 59, 64}};
  const Chord* progression[4] = {&Am, &F, &G, &E};
  const std::vector<std::vector<Note>> melody = {
      {{0, 0.5, 69}, {0.5, 0.5, 72}, {1, 1, 76}, {2, 1, 74}, {3, 1, 72}},
      {{0, 1.5, 69}, {1.5, 0.5, 67}, {2, 1, 65}, {3, 1, 69}},
      {{0, 1, 71}, {1, 1, 74}, {2, 1, 79}, {3, 0.5, 77}, {3.5, 0.5, 76}},
      {{0, 2, 68}, {2, 2, 71}},
      {{0, 1, 76}, {1, 1, 81}, {2, 0.5, 79}, {2.5, 0.5, 77}, {3, 1, 76}},
      {{0, 1, 72}, {1, 1, 77}, {2, 1, 76}, {3, 1, 74}},
      {{0, 1, 74}, {1, 1, 71}, {2, 1, 67}, {3, 1, 71}},
      {{0, 3, 76}, {3, 0.5, 75}, {3.5, 0.5, 76}},
  };
  for (int bar = 0; bar < s.bars(); ++bar) {
    const Chord& ch = *progression[bar % 4];
    const int section = bar / 8;
    // Drums: kick on one and three, a clock-like tick on every eighth, shaker sixteenths.
    kick(b, s.at(bar, 0), 0.55, true);
    kick(b, s.at(bar, 2), 0.45, true);
    if (section > 0) kick(b, s.at(bar, 2.5), 0.25, true);
    for (int e = 0; e < 8; ++e) tick(b, s.at(bar, e * 0.5), e % 2 ? 0.05 : 0.08, e % 2 ? 0.3f : -0.3f, true);
    for (int q = 0; q < 16; ++q) {
      shaker(b, s.at(bar, q * 0.25), q % 4 == 2 ? 0.08 : 0.04, 0.2f, rnd, true);
    }
    // Pulsing bass eighths with an octave jump.
    for (int e = 0; e < 8; ++e) {
      bass(b, voice(s.at(bar, e * 0.5), s.beats(0.35), double(ch.root + 12 + (e == 3 || e == 7 ? 12 : 0)), 0.26, 0), true);
    }
    for (size_t i = 0; i < ch.tones.size(); ++i) {
      pad(b, voice(s.at(bar, 0), s.beats(3.8), double(ch.tones[i] - 12 * (i == 0 ? 0 : 0)), 0.05, float(i) * 0.5f - 0.5f), true);
    }
    // Plucked arpeggio in eighths, higher in the later sections.
    const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int e = 0; e < 8; ++e) {
      pluck(b, voice(s.at(bar, e * 0.5), s.beats(0.4), double(ch.tones[size_t(pattern[e])] + (section == 2 ? 12 : 0)), 0.1, e % 2 ? 0.45f : -0.45f), true);
    }
    if (section > 0) {
      for (const Note& n : melody[size_t(bar % 8)]) {
        lead(b, voice(s.at(bar, n.beat), s.beats(n.beats) * 0.85, double(n.midi), 0.13, 0.05f), true);
        if (section == 2) {
          bell(b, voice(s.at(bar, n.beat), s.beats(n.beats), double(n.midi + 12), 0.07, -0.2f), true);
        }
      }
    }
  }
  return finish(b, 0.25f, 0.78f);
}

}  // namespace

void writeMusic(MediaWriter& out) {
  out.write("audio/title.ogg", encodeOgg(titleTune(), 2, kRate, 0.45f, 201));
  out.write("audio/game.ogg", encodeOgg(playTune(), 2, kRate, 0.45f, 202));
}

}  // namespace mediagen

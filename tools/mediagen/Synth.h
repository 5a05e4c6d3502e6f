#pragma once
// A small synthesiser for the game's effects and music: a stereo buffer, a few voices
// (mallet bells, plucks, soft pads, bass, drums made of noise), filters and a reverb.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/mediagen/Random.h"

namespace mediagen {

inline constexpr int kRate = 44100;

struct StereoBuffer {
  std::vector<float> left, right;
  explicit StereoBuffer(size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
  size_t frames() const { return left.size(); }
  // Adds a mono sample at a pan position (-1 left .. 1 right), wrapping past the end when
  // wrap is set so that loops carry their tails into their beginning.
  void add(size_t frame, float value, float pan, bool wrap = false) {
    if (frame >= frames()) {
      if (!wrap || frames() == 0) return;
      frame %= frames();
    }
    left[frame] += value * (1.0f - pan) * 0.5f * 1.41421356f;
    right[frame] += value * (1.0f + pan) * 0.5f * 1.41421356f;
  }
};

double noteHz(double midi);

// Voices render straight into the buffer starting at a time in seconds.
struct Voice {
  double start = 0;     // seconds
  double length = 0.5;  // seconds of the held part
  double midi = 60;
  double gain = 0.3;
  float pan = 0;
};
inline Voice voice(double start, double length, double midi, double gain, float pan) {
  Voice v;
  v.start = start;
  v.length = length;
  v.midi = midi;
  v.gain = gain;
  v.pan = pan;
  return v;
}

void bell(StereoBuffer& out, const Voice& v, bool wrap);      // music-box / mallet
void pluck(StereoBuffer& out, const Voice& v, bool wrap);     // soft plucked string
void pad(StereoBuffer& out, const Voice& v, bool wrap);       // warm detuned saw pad, filtered
void bass(StereoBuffer& out, const Voice& v, bool wrap);      // round sine-and-triangle bass
void lead(StereoBuffer& out, const Voice& v, bool wrap);      // soft square lead with vibrato
void kick(StereoBuffer& out, double start, double gain, bool wrap);
void shaker(StereoBuffer& out, double start, double gain, float pan, Random& rnd, bool wrap);
void tick(StereoBuffer& out, double start, double gain, float pan, bool wrap);

// A stereo room reverb. With wrap set the reverb runs over the buffer twice so that the loop
// point carries the tail of its end.
void reverb(StereoBuffer& buffer, float wet, float roomSize, bool wrap);
// Scales the buffer so that its highest peak is at the given level (below full scale).
void normalise(StereoBuffer& buffer, float peak);
std::vector<float> interleave(const StereoBuffer& buffer);
std::vector<float> mono(const StereoBuffer& buffer);

}  // namespace mediagen

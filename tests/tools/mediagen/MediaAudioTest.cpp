// Sounds and music decode with the game's Ogg decoder, have the right shape and length,
// never clip, and the music loops join without a click.
#include <gtest/gtest.h>
#include <tremor/ivorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "MediaFolder.h"

namespace mediatest {
namespace {

struct Decoded {
  int channels = 0;
  long rate = 0;
  std::vector<int16_t> samples;  // interleaved
  double seconds() const { return channels ? double(samples.size()) / channels / double(rate) : 0; }
};

Decoded decode(const std::string& name) {
  Decoded d;
  FILE* f = std::fopen((mediaDir() / name).string().c_str(), "rb");
  if (f == nullptr) return d;
  OggVorbis_File vf;
  if (ov_open(f, &vf, nullptr, 0) != 0) {
    std::fclose(f);
    return d;
  }
  vorbis_info* info = ov_info(&vf, -1);
  d.channels = info->channels;
  d.rate = info->rate;
  char buffer[8192];
  int section = 0;
  long got;
  while ((got = ov_read(&vf, buffer, sizeof buffer, &section)) > 0) {
    const auto* s = reinterpret_cast<const int16_t*>(buffer);
    d.samples.insert(d.samples.end(), s, s + got / 2);
  }
  ov_clear(&vf);  // closes the file
  return d;
}

int peak(const Decoded& d) {
  int p = 0;
  for (int16_t s : d.samples) p = std::max(p, std::abs(int(s)));
  return p;
}

TEST(MediaAudio, EffectsDecodeAndStayBelowFullScale) {
  struct Effect {
    const char* name;
    double minSeconds, maxSeconds;
  };
  for (const Effect& e : {Effect{"audio/appear.ogg", 0.05, 1.0}, Effect{"audio/badchoice.ogg", 0.1, 1.5},
                          Effect{"audio/goodchoice.ogg", 0.2, 2.5}, Effect{"audio/boom.ogg", 2.0, 6.0},
                          Effect{"audio/intro.ogg", 1.8, 2.2}}) {
    const Decoded d = decode(e.name);
    ASSERT_GT(d.channels, 0) << e.name;
    EXPECT_EQ(d.rate, 44100) << e.name;
    EXPECT_GE(d.seconds(), e.minSeconds) << e.name;
    EXPECT_LE(d.seconds(), e.maxSeconds) << e.name;
    const int p = peak(d);
    EXPECT_GT(p, 3000) << e.name << " is nearly silent";
    EXPECT_LT(p, 32000) << e.name << " clips";
  }
}

// The explosion's crackles are debris, not clicks: no sample lies more than an eighth of full
// scale from the one before it.
TEST(MediaAudio, ExplosionHasNoClicks) {
  const Decoded d = decode("audio/boom.ogg");
  ASSERT_GT(d.channels, 0);
  int jump = 0;
  const size_t step = size_t(d.channels);
  for (size_t i = step; i < d.samples.size(); ++i) jump = std::max(jump, std::abs(d.samples[i] - d.samples[i - step]));
  EXPECT_LT(jump, 32768 / 8);
}

// The play music is as loud as the title music: switching between them keeps the level.
TEST(MediaAudio, BothMusicLoopsPlayAtOneLoudness) {
  double level[2] = {};
  int k = 0;
  for (const char* name : {"audio/title.ogg", "audio/game.ogg"}) {
    const Decoded d = decode(name);
    ASSERT_FALSE(d.samples.empty()) << name;
    double sum = 0;
    for (int16_t s : d.samples) sum += double(s) * s;
    level[k++] = 10 * std::log10(sum / double(d.samples.size()));
  }
  EXPECT_NEAR(level[0], level[1], 1.0) << "title and play music in dB";
}

TEST(MediaAudio, MusicLoopsAreLongStereoAndSeamless) {
  for (const char* name : {"audio/title.ogg", "audio/game.ogg"}) {
    const Decoded d = decode(name);
    ASSERT_EQ(d.channels, 2) << name;
    EXPECT_EQ(d.rate, 44100) << name;
    EXPECT_GE(d.seconds(), 45.0) << name;
    EXPECT_LT(peak(d), 32000) << name;
    // The jump from the last frame back to the first is no bigger than the steps the music
    // takes anyway: no click at the loop point.
    std::vector<int> steps;
    for (size_t i = 2; i < d.samples.size(); i += 2) steps.push_back(std::abs(d.samples[i] - d.samples[i - 2]));
    std::sort(steps.begin(), steps.end());
    const int typical = steps[steps.size() * 99 / 100];
    const size_t last = d.samples.size() - 2;
    for (int c = 0; c < 2; ++c) {
      EXPECT_LE(std::abs(d.samples[size_t(c)] - d.samples[last + size_t(c)]), std::max(typical, 200)) << name;
    }
  }
}

}  // namespace
}  // namespace mediatest

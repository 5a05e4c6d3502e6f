/*
 * Reads keyframe text into per-channel lists of (position, value) pairs and samples them as screen
 * values. parseKeyframes feeds lines from Lines to keyBlock for each recognised track header, and
 * keyBlock stores each key at frame over range length. value interpolates between stored keys, and
 * the screen accessors divide a frame by rangeEnd before mapping the value to pixels or degrees.
 */
#include "KeyframeReader.h"

#include <algorithm>
#include <cstdio>

namespace mediatest {
namespace {

class Lines {
 public:
  explicit Lines(const std::string& text) : mText(text) {}
  // Returns the text up to the next CR or LF and skips the whole run of breaks, so blank lines in
  // the middle are never returned. The text is held by reference.
  bool next(std::string& line) {
    if (mPos >= mText.size()) return false;
    const size_t end = mText.find_first_of("\r\n", mPos);
    line = mText.substr(mPos, end == std::string::npos ? std::string::npos : end - mPos);
    mPos = end == std::string::npos ? mText.size() : mText.find_first_not_of("\r\n", end);
    if (mPos == std::string::npos) mPos = mText.size();
    return true;
  }

 private:
  const std::string& mText;
  size_t mPos = 0;
};

bool has(const std::string& line, const char* s) { return line.find(s) != std::string::npos; }

// Reads the key count from the next line containing "keys ", then reads that many key lines. It
// returns false when the text runs out, which ends parsing.
bool keyBlock(Lines& lines, std::string& line, Keyframes& k, Channel a, int channels, bool clamp) {
  // The block's own header line is never its key count line.
  do {
    if (!lines.next(line)) return false;
  } while (!has(line, "keys "));
  int n = 0;
  std::sscanf(line.c_str() + line.find("keys"), "keys %d", &n);
  float va = 0, vb = 0;
  float last = -1;
  for (int i = 0; i < n; ++i) {
    if (!lines.next(line)) return false;
    const char* s = line.c_str();
    while (*s == '\t') ++s;
    int frame = 0, unused = 0;
    float u1 = 0, u2 = 0;
    std::sscanf(s, "%d %d %f %f %f %f", &frame, &unused, &u1, &u2, &va, &vb);
    if (clamp) va = std::clamp(va, 0.0f, 1.0f);
    // A key at frame 30 in the range 0 to 60 is stored at 0.5.
    last = float(frame) / float(k.rangeEnd - k.rangeStart);
    k.keys[size_t(a)].push_back({last, va});
    if (channels == 2) k.keys[size_t(a) + 1].push_back({last, vb});
  }
  // A track that ends before 1, or has no keys, gets a closing key at 1 with its last values, or 0
  // if there were none.
  if (n <= 0 || last < 1.0f) {
    k.keys[size_t(a)].push_back({1.0f, va});
    if (channels == 2) k.keys[size_t(a) + 1].push_back({1.0f, vb});
  }
  return true;
}

}  // namespace

Keyframes parseKeyframes(const std::string& text) {
  Keyframes k;
  Lines lines(text);
  std::string line;
  while (lines.next(line)) {
    if (!line.empty() && line[0] == '}') break;
    if (has(line, "frame_range")) std::sscanf(line.c_str() + line.find("frame_range"), "frame_range %d %d", &k.rangeStart, &k.rangeEnd);
    // Later checks in this pass see the block's last key line, not its header.
    if (has(line, "translation") && !keyBlock(lines, line, k, TransX, 2, false)) break;
    if (has(line, "rotation_z") && !keyBlock(lines, line, k, Rotation, 1, false)) break;
    if (has(line, "scale") && !has(line, "scale_") && !keyBlock(lines, line, k, ScaleX, 2, false)) break;
    if (has(line, "alpha") && !has(line, "_alpha")) {
      k.hasAlpha = true;
      if (!keyBlock(lines, line, k, Alpha, 1, true)) break;
    }
    if (has(line, "### mesh layer values")) {
      k.mesh = true;
      bool ok = true;
      for (int c = 0; c < 4 && ok; ++c) {
        // Corner c fills C1X + 2c and the channel after it. Lines are then skipped up to one
        // containing "true".
        ok = keyBlock(lines, line, k, Channel(C1X + 2 * c), 2, false);
        while (ok && !has(line, "true")) ok = lines.next(line);
      }
      if (!ok) break;
    }
  }
  return k;
}

float Keyframes::value(Channel c, float p) const {
  const auto& ks = keys[size_t(c)];
  p = std::clamp(p, 0.0f, 1.0f);
  if (ks.empty()) return 0;
  if (p == 0.0f || ks.size() == 1) return ks.front().second;
  if (p == 1.0f) return ks.back().second;
  // Keys (0, 0) and (0.5, 1) give 0.5 at p 0.25.
  for (size_t i = 1; i < ks.size(); ++i) {
    if (ks[i].first > p) {
      const float f = (p - ks[i - 1].first) / (ks[i].first - ks[i - 1].first);
      return (1 - f) * ks[i - 1].second + f * ks[i].second;
    }
  }
  return ks.back().second;
}

static float position(const Keyframes& k, int frame) { return float(frame) / float(k.rangeEnd); }

float Keyframes::cornerX(int corner, int frame) const {
  return (value(Channel(C1X + 2 * (corner - 1)), position(*this, frame)) + 1.3f) * 0.3846154f * 800.0f;
}
float Keyframes::cornerY(int corner, int frame) const {
  // A value of 1 maps to y 0, and a value of -1 maps to y 600.
  return (1.0f - value(Channel(C1Y + 2 * (corner - 1)), position(*this, frame))) * 0.5f * 600.0f;
}
float Keyframes::translationX(int frame) const {
  return (value(TransX, position(*this, frame)) + 1.4f) * 0.35714287f * 800.0f;
}
float Keyframes::translationY(int frame) const { return (1.0f - value(TransY, position(*this, frame))) * 0.5f * 600.0f; }
float Keyframes::rotation(int frame) const { return (value(Rotation, position(*this, frame)) + 1.0f) * 0.5f * 360.0f - 180.0f; }
float Keyframes::alpha(int frame) const { return value(Alpha, position(*this, frame)); }

}  // namespace mediatest

#pragma once
// A reader of exported keyframe text that follows the game's rules line by line, so the
// tests see the animations as the game's player will.
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace mediatest {

enum Channel { C1X, C1Y, C2X, C2Y, C3X, C3Y, C4X, C4Y, Alpha, TransX, TransY, Rotation, ScaleX, ScaleY, kChannels };

struct Keyframes {
  bool mesh = false;
  bool hasAlpha = false;
  int rangeStart = 0;
  int rangeEnd = 0;
  std::array<std::vector<std::pair<float, float>>, kChannels> keys;

  float value(Channel c, float position) const;
  // Screen values at a frame of the range (position = frame / range end, as players attach).
  float cornerX(int corner, int frame) const;  // corner 1..4
  float cornerY(int corner, int frame) const;
  float translationX(int frame) const;
  float translationY(int frame) const;
  float rotation(int frame) const;
  float alpha(int frame) const;
};

Keyframes parseKeyframes(const std::string& text);

}  // namespace mediatest

/*
 * Writes an animation's keys as a text block and converts between the player's pixel coordinates
 * and the tool's units. text() emits a header with the frame range, then one block for each
 * non-empty track in a fixed order: translation, rotation, scale, alpha. Once mesh() has stored
 * four corner tracks, it adds a block per corner. Positions pass through the ToTool conversions,
 * while scale and alpha go out unchanged.
 */
#include "tools/mediagen/KeyframeExport.h"

#include <cstdio>
#include <stdexcept>

namespace mediagen {
namespace {

// The player's conversion constants, as 32-bit floats.
constexpr float kCornerScale = 0.3846154f * 800.0f;
// Both products are computed in float, giving about 307.69 and 285.71, so the scales carry float
// rounding.
constexpr float kTranslationScale = 0.35714287f * 800.0f;

std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6f", v);
  return buf;
}

// Each key line: frame, interpolation kind, two tangent weights, then the value(s).
std::string keyLine(int frame, double a, double b) {
  // The frame is followed by two fixed fields and zero tangent weights. Single-value tracks pass 0
  // as the second value.
  return "\t\t" + std::to_string(frame) + " 1 0.000000 0.000000 " + number(a) + " " + number(b) + "\n";
}

void checkKeys(size_t count) {
  // text() skips empty tracks, so any block that reaches here must hold 1 to 32 keys or the export
  // throws.
  if (count == 0 || count > 32) throw std::logic_error("a key track needs 1 to 32 keys");
}

std::string block1(const char* name, const std::vector<Key1>& keys, double (*convert)(double)) {
  checkKeys(keys.size());
  std::string s = std::string("\t") + name + "\n\t\tkeys " + std::to_string(keys.size()) + "\n";
  for (const auto& k : keys) s += keyLine(k.frame, convert(k.value), 0.0);
  return s;
}

std::string block2(const std::string& name, const std::vector<Key2>& keys, double (*cx)(double), double (*cy)(double)) {
  checkKeys(keys.size());
  std::string s = "\t" + name + "\n\t\tkeys " + std::to_string(keys.size()) + "\n";
  for (const auto& k : keys) s += keyLine(k.frame, cx(k.x), cy(k.y));
  return s;
}

double same(double v) { return v; }

}  // namespace

// Centre pixel 400 maps to 0: 400 / 285.714 is 1.4, minus 1.4. The y conversions put pixel 300 at
// 0 and increase upward.
double translationXToTool(double px) { return px / double(kTranslationScale) - 1.4; }
double translationYToTool(double py) { return 1.0 - py / 300.0; }
// Corners use their own scale: 400 / 307.69 is 1.3, minus 1.3, which is also 0.
double cornerXToTool(double px) { return px / double(kCornerScale) - 1.3; }
double cornerYToTool(double py) { return 1.0 - py / 300.0; }
double rotationToTool(double degrees) { return degrees / 180.0; }
double translationXFromTool(double v) { return (v + 1.4) * double(kTranslationScale); }
double translationYFromTool(double v) { return (1.0 - v) * 300.0; }
double cornerXFromTool(double v) { return (v + 1.3) * double(kCornerScale); }
double cornerYFromTool(double v) { return (1.0 - v) * 300.0; }
// Equals v times 180, the inverse of rotationToTool: a tool value of 0.5 gives 90 degrees.
double rotationFromTool(double v) { return (v + 1.0) * 180.0 - 180.0; }

void KeyframeExport::mesh(const std::vector<Key2>& c1, const std::vector<Key2>& c2, const std::vector<Key2>& c3,
                          const std::vector<Key2>& c4) {
  mCorners[0] = c1;
  mCorners[1] = c2;
  mCorners[2] = c3;
  mCorners[3] = c4;
  mMesh = true;
}

std::string KeyframeExport::text() const {
  std::string s = "{\n\tversion 4\n\tframe_range " + std::to_string(mFirst) + " " + std::to_string(mLast) + "\n";
  if (!mTranslation.empty()) s += block2("translation", mTranslation, translationXToTool, translationYToTool);
  if (!mRotation.empty()) s += block1("rotation_z", mRotation, rotationToTool);
  if (!mScale.empty()) s += block2("scale", mScale, same, same);
  if (!mAlpha.empty()) s += block1("alpha", mAlpha, same);
  if (mMesh) {
    s += "\t### mesh layer values\n";
    for (int c = 0; c < 4; ++c) {
      s += block2("point " + std::to_string(c + 1), mCorners[c], cornerXToTool, cornerYToTool);
      // Each corner track is marked closed after its keys.
      s += "\t\tclosed true\n";
    }
  }
  s += "}\n";
  return s;
}

}  // namespace mediagen

#pragma once
// Authoring of keyframe animations in the exported text form the game plays: a frame range,
// then key blocks for translation, rotation, scale and alpha (transform animations) or the
// four corner tracks of a mesh layer. Values are given in screen pixels and degrees and are
// converted here into the animation tool's own units (an 800 x 600 scene, y pointing up).
#include <string>
#include <vector>

namespace mediagen {

struct Key1 {
  int frame;
  double value;
};
struct Key2 {
  int frame;
  double x;
  double y;
};

// Unit conversions between screen values and the exported values.
double translationXToTool(double px);
double translationYToTool(double py);
double cornerXToTool(double px);
double cornerYToTool(double py);
double rotationToTool(double degrees);
double translationXFromTool(double v);
double translationYFromTool(double v);
double cornerXFromTool(double v);
double cornerYFromTool(double v);
double rotationFromTool(double v);

class KeyframeExport {
 public:
  KeyframeExport(int firstFrame, int lastFrame) : mFirst(firstFrame), mLast(lastFrame) {}

  // Screen positions (pixels), degrees, plain factors.
  void translation(const std::vector<Key2>& keys) { mTranslation = keys; }
  void rotation(const std::vector<Key1>& keys) { mRotation = keys; }
  void scale(const std::vector<Key2>& keys) { mScale = keys; }
  void alpha(const std::vector<Key1>& keys) { mAlpha = keys; }
  // Corners in screen pixels relative to the player's base point: top left, top right,
  // bottom right, bottom left.
  void mesh(const std::vector<Key2>& c1, const std::vector<Key2>& c2, const std::vector<Key2>& c3,
            const std::vector<Key2>& c4);

  std::string text() const;

 private:
  int mFirst;
  int mLast;
  std::vector<Key2> mTranslation, mScale;
  std::vector<Key1> mRotation, mAlpha;
  std::vector<Key2> mCorners[4];
  bool mMesh = false;
};

}  // namespace mediagen

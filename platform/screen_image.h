#pragma once
// Screen-space elements drawn over the 3D view. Pixels from the bottom-left
// corner, y up. Drawing order follows the depth (the integer z of the
// object's local position), higher on top.
#include <string>

#include "platform/math.h"
#include "platform/script.h"

namespace rc {

struct PixelRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  Vec2 Centre() const { return Vec2(x + width * 0.5f, y + height * 0.5f); }
  bool operator==(const PixelRect&) const = default;
};

// A textured rectangle. The enabled flag is its active flag: a disabled
// image is neither drawn nor hit.
class ScreenImage : public Script {
 public:
  PixelRect rect;
  Color color{0.5f, 0.5f, 0.5f, 0.5f};  // 0.5 is neutral: the texture as it is
  std::string texture;                  // resource path of the picture
  // A menu button: keyboard and controller focus can land on it and press
  // it with a touch at its centre, as a finger would.
  bool button = false;
  // The screen's way back: Escape and the controller's B press it.
  bool way_back = false;

  bool shown() const { return live(); }
  bool HitTest(Vec2 screen_point) const { return shown() && rect.Contains(screen_point); }
  int depth() const;
};

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

// A line (or lines, split at '\n') of text.
class ScreenLabel : public Script {
 public:
  std::string text;
  int font_size = 16;
  Vec2 pixel_offset{0.0f};
  Color color{1, 1, 1, 1};
  TextAnchor anchor = TextAnchor::UpperLeft;

  bool shown() const { return live(); }
  int depth() const;
};

}  // namespace rc

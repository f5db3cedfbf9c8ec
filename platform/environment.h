#pragma once
// The look of a scene's air and light: sky, fog, ambient light, and the
// main directional light (on its own object: it shines along the object's
// +z). A renderer reads the first of each that is live; without one it uses
// these defaults. Headless runs keep the values and draw nothing.
#include "platform/math.h"
#include "platform/script.h"

namespace rc {

class Environment : public Script {
 public:
  Color sky_zenith{0.30f, 0.52f, 0.85f, 1.0f};
  Color sky_horizon{0.78f, 0.86f, 0.95f, 1.0f};
  Color ambient{0.45f, 0.47f, 0.52f, 1.0f};
  bool fog = true;
  float fog_start = 0.0f;    // metres from the camera: linear fog
  float fog_end = 1000.0f;
  // Kept for an exponential fog; this renderer's fog is always linear.
  float fog_density = 0.01f;
  Color fog_color{0.78f, 0.86f, 0.95f, 1.0f};
};

class DirectionalLight : public Script {
 public:
  Color color{1.0f, 0.97f, 0.9f, 1.0f};
  float intensity = 1.0f;
  bool shadows = false;
};

}  // namespace rc

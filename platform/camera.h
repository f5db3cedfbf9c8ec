#pragma once
// A camera: the view of the scene from its object (looking along the
// object's +z, +y up). It holds what the scripts set on a camera; a renderer
// draws every live camera into its rectangle, lowest depth first. Headless
// runs draw nothing.
#include <cstdint>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class Runtime;

// A part of the screen in fractions of its size, from the bottom-left corner.
struct ViewportRect {
  float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
  bool operator==(const ViewportRect&) const = default;
};

class ViewCamera : public Script {
 public:
  float field_of_view = 60.0f;     // vertical, degrees (perspective only)
  float near_clip = 0.3f;          // metres
  float far_clip = 1000.0f;        // metres
  bool orthographic = false;
  float orthographic_size = 5.0f;  // half the view's height, metres
  ViewportRect viewport;           // where on the screen it draws
  int depth = 0;                   // drawing order: higher draws later, on top
  std::uint32_t culling_mask = ~0u;  // the layers it shows: bit n for layer n

  // Enabled and on an active object: the renderer draws it.
  bool shown() const { return live(); }

  // The viewport in pixels of the current screen size, and back. Setting a
  // pixel rectangle keeps it as fractions, so it scales with the screen.
  PixelRect pixel_rect() const;
  void set_pixel_rect(const PixelRect& r);
};

// The cameras the renderer would draw now, in drawing order (by depth, then
// by creation).
std::vector<ScriptRef<ViewCamera>> ShownCameras(const Runtime& runtime);

}  // namespace rc

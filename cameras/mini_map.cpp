/*
 * Places a square viewport, sized from the screen width, and sets the camera's projection once on
 * the first frame.
 */
#include "cameras/mini_map.h"

#include "platform/game.h"

namespace rc {

void MiniMap::OnFirstFrame() {
  const int w = ScreenWidth();
  const float W = static_cast<float>(w);
  const float H = static_cast<float>(ScreenHeight());
  rect_camera.width = 0.15f * W;
  rect_camera.height = rect_camera.width;
  rect_camera.x = static_cast<float>(w / 2) - 0.5f * rect_camera.width;
  // On a 1000 by 600 screen the side is 150, x 425 and y 435, leaving 15 pixels above.
  rect_camera.y = H - 1.1f * rect_camera.width;
  ViewCamera& c = *camara;
  c.set_pixel_rect(rect_camera);
  c.orthographic_size = kTamanoOrtografico;
  c.far_clip = kPlanoLejano;
  c.near_clip = kPlanoCercano;
}

}  // namespace rc

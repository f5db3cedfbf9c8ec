/*
 * Converts a camera's viewport between screen fractions and pixels, and gathers a runtime's shown
 * cameras in depth order.
 */
#include "platform/camera.h"

#include <algorithm>

#include "platform/object.h"
#include "platform/runtime.h"

namespace rc {

PixelRect ViewCamera::pixel_rect() const {
  const Runtime& rt = runtime();
  const float w = static_cast<float>(rt.screen_width());
  const float h = static_cast<float>(rt.screen_height());
  return PixelRect{viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

void ViewCamera::set_pixel_rect(const PixelRect& r) {
  const Runtime& rt = runtime();
  // The runtime keeps the screen at least one pixel each way.
  const float w = static_cast<float>(rt.screen_width());
  const float h = static_cast<float>(rt.screen_height());
  // Fractions are what is stored, so the pixel size follows later screen changes: 640 pixels wide
  // on a 1280 screen is kept as 0.5 and reads 960 at 1920.
  viewport = ViewportRect{r.x / w, r.y / h, r.width / w, r.height / h};
}

std::vector<ScriptRef<ViewCamera>> ShownCameras(const Runtime& runtime) {
  std::vector<ScriptRef<ViewCamera>> shown;
  for (const ObjectRef& ref : runtime.AllObjects()) {
    const Object* o = ref.get();
    if (o == nullptr || !o->active_in_hierarchy()) continue;
    for (const auto& s : o->scripts()) {
      auto* cam = dynamic_cast<ViewCamera*>(s.get());
      if (cam != nullptr && cam->shown()) shown.emplace_back(ref, cam);
    }
  }
  // Lowest depth comes first, and the stable sort keeps equal depths in the order found: depths 1,
  // 0, 1 give the second, first, then third camera.
  std::stable_sort(shown.begin(), shown.end(),
                   [](const ScriptRef<ViewCamera>& a, const ScriptRef<ViewCamera>& b) { return a->depth < b->depth; });
  return shown;
}

}  // namespace rc

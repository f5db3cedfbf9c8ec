/*
 * Turns held keys into finger touches and device tilt. For each binding, Apply compares the zone
 * it finds with the State kept from the last call, so an unmoved finger reports nothing new. Tilt
 * adds up in tilt_ across the Apply calls, and FinishTilt must run after them to send the sum and
 * clear it.
 */
#include "platform/key_touches.h"

#include "platform/object.h"
#include "platform/runtime.h"
#include "platform/screen_image.h"

namespace rc {

KeyTouches::KeyTouches(std::vector<KeyTouch> bindings, int first_finger)
    : bindings_(std::move(bindings)), first_finger_(first_finger), state_(bindings_.size()) {}

void KeyTouches::Apply(Runtime& runtime, std::size_t i, bool down) {
  State& s = state_[i];
  const int finger = first_finger_ + static_cast<int>(i);
  const ScreenImage* zone = nullptr;
  std::string name;
  if (down) {
    for (const std::string& z : bindings_[i].zones) {
      const ObjectRef o = runtime.Find(z);
      const ScriptRef<ScreenImage> img = o ? o->GetScript<ScreenImage>() : ScriptRef<ScreenImage>();
      if (img && img->shown()) {
        zone = img.get();
        name = z;
        break;
      }
    }
  }
  Input& input = runtime.input();
  if (zone != nullptr) {
    const Vec2 at = zone->rect.Centre();
    if (!s.touching || s.zone != name) {
      if (s.touching) input.ReleaseFinger(finger);
      input.PressFinger(finger, at);
    } else if (at != s.at) {
      input.MoveFinger(finger, at);
    }
    s.touching = true;
    s.zone = name;
    s.at = at;
  } else if (s.touching) {
    input.ReleaseFinger(finger);
    s.touching = false;
    s.zone.clear();
  }
  s.tilting = down && zone == nullptr && bindings_[i].tilt_x != 0.0f;
  // Opposite keys cancel: held bindings of 0.5 and -0.5 leave 0.
  if (s.tilting) tilt_ += bindings_[i].tilt_x;
}

void KeyTouches::FinishTilt(Runtime& runtime) {
  // The device lies flat unless a key tilts it; only a change is reported,
  // so a real accelerometer is left alone while no key is held.
  if (tilt_ != 0.0f || tilted_) {
    // After the last tilting key is let go, tilted_ is still true for one call, which sends a
    // level reading once.
    runtime.input().set_acceleration(Vec3(tilt_, -1.0f, 0.0f));
    tilted_ = tilt_ != 0.0f;
  }
  tilt_ = 0.0f;
}

}  // namespace rc

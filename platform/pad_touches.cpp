/*
 * Turns the pad's state into synthetic fingers on the images now shown. Each action has a slot,
 * and its finger number is first_finger_ plus that slot, so actions can be held together. Update
 * picks a zone and point per action; Touch compares them with the slot's last state and sends a
 * press, move or release. It has to run every frame, since nothing else here lifts a finger.
 */
#include "platform/pad_touches.h"

#include <algorithm>
#include <cmath>

#include "platform/object.h"
#include "platform/runtime.h"
#include "platform/screen_image.h"

namespace rc {
namespace {

// An unknown name or an object without a ScreenImage also gives null, so a missing zone counts as
// a hidden one.
const ScreenImage* Shown(Runtime& runtime, const std::string& name) {
  if (name.empty()) return nullptr;
  const ObjectRef o = runtime.Find(name);
  const ScriptRef<ScreenImage> img = o ? o->GetScript<ScreenImage>() : ScriptRef<ScreenImage>();
  return img && img->shown() ? img.get() : nullptr;
}

const ScreenImage* FirstShown(Runtime& runtime, const std::vector<std::string>& names) {
  for (const std::string& n : names) {
    if (const ScreenImage* z = Shown(runtime, n)) return z;
  }
  return nullptr;
}

}  // namespace

PadTouches::PadTouches(PadBindings bindings, int first_finger)
    : bindings_(std::move(bindings)), first_finger_(first_finger) {}

void PadTouches::Update(Runtime& runtime, const PadState& pad, const Vec3& rest) {
  // A null zone, whether unpressed or hidden, makes Touch lift the finger.
  const ScreenImage* gas = pad.accelerate >= kPressed ? FirstShown(runtime, bindings_.accelerate) : nullptr;
  Touch(runtime, kAccelerate, gas, gas ? gas->rect.Centre() : Vec2(0.0f));
  const ScreenImage* brake = pad.brake >= kPressed ? FirstShown(runtime, bindings_.brake) : nullptr;
  Touch(runtime, kBrake, brake, brake ? brake->rect.Centre() : Vec2(0.0f));
  const ScreenImage* camera = pad.camera ? FirstShown(runtime, bindings_.camera) : nullptr;
  Touch(runtime, kCamera, camera, camera ? camera->rect.Centre() : Vec2(0.0f));
  const ScreenImage* pause = pad.pause ? FirstShown(runtime, bindings_.pause) : nullptr;
  Touch(runtime, kPause, pause, pause ? pause->rect.Centre() : Vec2(0.0f));

  const float steer = std::clamp(pad.steer, -1.0f, 1.0f);
  const bool steering = std::abs(steer) >= kDeadZone;
  const ScreenImage* wheel_l = Shown(runtime, bindings_.wheel_left);
  const ScreenImage* wheel_r = Shown(runtime, bindings_.wheel_right);
  const ScreenImage* steer_zone = nullptr;
  Vec2 at(0.0f);
  float tilt = 0.0f;
  if (wheel_l != nullptr && wheel_r != nullptr) {
    // The controller steers by the touch's distance from the wheel's centre
    // over one half's width: touch the half at the stick's amount.
    if (steering) {
      // With a left half at x 100 and 80 wide, the centre is 180: a steer of 0.5 touches 220, -0.5
      // touches 140. The clamp keeps the point in the chosen half if their widths differ.
      const float centre = wheel_l->rect.x + wheel_l->rect.width;
      const float half = wheel_l->rect.width;
      steer_zone = steer > 0.0f ? wheel_r : wheel_l;
      const PixelRect& r = steer_zone->rect;
      at = Vec2(std::clamp(centre + steer * half, r.x, r.x + r.width), r.Centre().y);
    }
  } else if (const ScreenImage* button = FirstShown(runtime, steer > 0.0f ? bindings_.right : bindings_.left)) {
    // Inside the dead zone a shown button still takes this branch: the finger lifts and no tilt is
    // sent.
    if (steering) {
      steer_zone = button;
      at = button->rect.Centre();
    }
  } else if (FirstShown(runtime, bindings_.left) == nullptr && FirstShown(runtime, bindings_.right) == nullptr &&
             steering) {
    // No steering zone: the tilt mode, whose input is 2·x·|x| of the
    // acceleration's x, so the stick's amount comes out as it went in.
    tilt = std::copysign(std::sqrt(std::abs(steer) / 2.0f), steer);
  }
  Touch(runtime, kSteer, steer_zone, at);
  // Only a change is reported, so a sensor is left alone while the stick rests.
  if (tilt != 0.0f) {
    // A steer of 0.5 gives sqrt(0.25) = 0.5, which the game's curve turns back into 0.5; full
    // steer gives about 0.71.
    runtime.input().set_acceleration(Vec3(tilt, -1.0f, 0.0f));
    tilted_ = true;
  } else if (tilted_) {
    runtime.input().set_acceleration(rest);
    tilted_ = false;
  }
}

void PadTouches::Touch(Runtime& runtime, int slot, const ScreenImage* zone, Vec2 at) {
  State& s = state_[slot];
  Input& input = runtime.input();
  const int finger = first_finger_ + slot;
  if (zone != nullptr) {
    if (!s.touching || s.zone != zone) {
      // Crossing the wheel's centre changes zone, so the new half gets its own press, not a move
      // from the other. The stored zone is only compared, not dereferenced.
      if (s.touching) input.ReleaseFinger(finger);
      input.PressFinger(finger, at);
    } else if (at != s.at) {
      input.MoveFinger(finger, at);
    }
    s = State{true, zone, at};
  } else if (s.touching) {
    input.ReleaseFinger(finger);
    s = State{};
  }
}

}  // namespace rc

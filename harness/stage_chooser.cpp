/*
 * Taps through the two screens before a race, one step per frame. BeforeFrame picks the button
 * that belongs to the active scene, presses its centre and lifts the finger on the next frame. In
 * other scenes it touches nothing.
 */
#include "harness/stage_chooser.h"

#include "platform/log.h"
#include "platform/object.h"
#include "platform/screen_image.h"
#include "state/escenas.h"
#include "state/nombres.h"

namespace rc {
namespace {
// Frames a screen gets to show its button before the chooser gives up: its
// first-frame hooks run on the first.
constexpr int kPatienceFrames = 120;
}  // namespace

void StageChooser::BeforeFrame() {
  // A new load, even of the same scene, starts a new visit and allows another press.
  if (runtime_.scene_history().size() != loads_seen_) {
    loads_seen_ = runtime_.scene_history().size();
    frames_in_scene_ = 0;
    pressed_ = false;
  }
  ++frames_in_scene_;
  // Returning here keeps press and release in separate frames.
  if (down_) {
    runtime_.input().ReleaseFinger(kFinger);
    down_ = false;
    return;
  }
  const std::string& scene = runtime_.active_scene();
  std::string button;
  if (scene == escenas::kSeleccionCircuitos) button = nombres::BotonCircuito(stage_);
  else if (scene == escenas::kPrecarga) button = std::string(nombres::kBotonContinuarPrecarga);
  // The first frame of a visit is skipped, and a recorded problem ends the tapping for good.
  if (button.empty() || pressed_ || !problem_.empty() || frames_in_scene_ < 2) return;
  const ObjectRef o = runtime_.Find(button);
  const ScriptRef<ScreenImage> image = o ? o->GetScript<ScreenImage>() : ScriptRef<ScreenImage>();
  if (image && image->enabled()) {
    runtime_.input().PressFinger(kFinger, image->rect.Centre());
    down_ = true;
    pressed_ = true;
  } else if (frames_in_scene_ > kPatienceFrames) {
    problem_ = "the screen " + scene + " shows no button " + button;
    LogError("stage run: {}", problem_);
  }
}

}  // namespace rc

/*
 * Builds a running race for the window tests, steps it and measures the player's car.
 * OpenRaceWindow hands over the runtime only once the scene has loaded, so a null `rt` marks
 * either failure. PlayerSpeed looks the car up by tag on each call, and RunSeconds can sample it
 * after every frame.
 */
#include "race_window.h"

#include <algorithm>

#include "content/content.h"
#include "content/scenes/touch_zones.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "state/variables_globales.h"

namespace rc::testing {

RaceWindow OpenRaceWindow(const std::string& scene, int car) {
  RaceWindow r;
  RuntimeOptions ro;
  ro.headless = false;
  auto rt = std::make_unique<Runtime>(ro);
  auto w = GameWindow::Open(*rt, WindowOptions{}, r.error);
  if (!w) return r;
  r.window = w.get();
  r.window->SetKeyTouches(RaceKeyBindings());
  r.window->SetPadTouches(RacePadBindings());
  rt->AddSystem(std::move(w));
  rt->AddSystem(MakePhysicsWorld());
  rt->AddSystem(MakeHeadlessAudio(*rt));
  RegisterContent(*rt);
  VariablesGlobales::coche_seleccionado = car;
  if (!rt->LoadSceneNow(scene)) {
    r.error = "the scene " + scene + " did not load";
    // The local runtime owns the window and is destroyed on return, so the pointer would dangle.
    r.window = nullptr;
    return r;
  }
  r.rt = std::move(rt);
  return r;
}

float PlayerSpeed(Runtime& rt) {
  const ObjectRef car = rt.FindByTag("Player");
  const ScriptRef<RigidBody> body = car ? car->GetScript<RigidBody>() : ScriptRef<RigidBody>();
  return body ? glm::length(body->velocity()) : 0.0f;
}

void RunSeconds(Runtime& rt, float seconds, float* top) {
  // Counts 60 frames to a second and drops any fraction: 0.5 s is 30 frames.
  for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
    rt.Frame();
    if (top != nullptr) *top = std::max(*top, PlayerSpeed(rt));
  }
}

}  // namespace rc::testing

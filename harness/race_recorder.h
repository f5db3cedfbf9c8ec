#pragma once
// What a race did, watched frame by frame from outside the game's scripts:
// checkpoint times, stand-stills, the player's distance, the final order and
// the stored points. The stage runner and the window run share it, so both
// report the same race fields.
#include <array>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "harness/stage_run.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace rc {

class Runtime;
class RigidBody;
class GameLogic;
class GestionarSalida;

class RaceRecorder {
 public:
  // Call once the circuit scene has loaded; `player` is the player's car.
  RaceRecorder(Runtime& rt, ObjectRef player);
  // After every frame while the circuit scene is on.
  void AfterFrame();
  // The race fields of `r` (counters, positions, times, points, stops).
  void Finish(StageRunResult& r) const;

 private:
  Runtime& rt_;
  ObjectRef player_;
  double t_race_ = 0;
  StageRunResult seen_;
  std::array<int, 6> last_{};
  std::array<double, 6> still_{};
  std::array<ScriptRef<RigidBody>, 6> bodies_{};
  ObjectRef logic_obj_;
  ScriptRef<GameLogic> logic_;
  ScriptRef<GestionarSalida> lights_;
  bool ended_ = false;
  std::optional<Vec3> player_was_;
};

// The JSON report of a stage run, as `--report` prints it.
nlohmann::json StageReport(const StageRunResult& r);
// Writes what waits, then notes in `r` whether every write of the run
// reached the store's file.
void NoteProgressSaved(SettingsStore& store, StageRunResult& r);

}  // namespace rc

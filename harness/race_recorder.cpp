/*
 * Watches a race from outside by polling game state once per frame, and turns what it sees into
 * result fields. The constructor fixes the time origin of the race. AfterFrame accumulates into
 * seen_, and Finish copies that out together with values read only at the end from the globals and
 * the settings store. NoteProgressSaved fills the save fields, so it has to run before StageReport
 * lays the result out as JSON.
 */
#include "harness/race_recorder.h"

#include <glm/glm.hpp>

#include "platform/object.h"
#include "platform/physics.h"
#include "platform/runtime.h"
#include "race/game_logic.h"
#include "race/gestionar_salida.h"
#include "state/claves.h"
#include "state/valores_guardados.h"
#include "state/variables_globales.h"

namespace rc {

RaceRecorder::RaceRecorder(Runtime& rt, ObjectRef player) : rt_(rt), player_(player), t_race_(rt.time().time) {}

void RaceRecorder::AfterFrame() {
  StageRunResult& r = seen_;
  r.live_objects = rt_.object_count();
  const double now = rt_.time().time - t_race_;
  for (int s = 0; s < 6; ++s) {
    const std::size_t i = static_cast<std::size_t>(s);
    const int c = GameLogic::array_variables_contador[i];
    // A counter that rose by several since the last frame gives one entry per step, all with the
    // same time: from 2 to 4 pushes `now` twice. One that fell pushes nothing, and last_ follows
    // it down.
    for (int k = last_[i]; k < c; ++k) r.checkpoint_times[i].push_back(now);
    last_[i] = c;
  }
  // The lookup repeats each frame until the object exists; from then on the handles are kept.
  if (!logic_obj_) {
    logic_obj_ = rt_.Find("GameLogic");
    if (logic_obj_) {
      logic_ = logic_obj_->GetScript<GameLogic>();
      lights_ = logic_obj_->GetScript<GestionarSalida>();
    }
  }
  // ended_ is set further down, so the frame in which the race ends still counts towards distance
  // and stops.
  if (lights_ && lights_->GetSalidaPermitida() && !ended_) {
    if (const Object* p = player_.get()) {
      // The first counted frame only sets the starting point; later ones add the straight line
      // from the previous position.
      if (player_was_) r.player_distance_m += glm::length(p->position() - *player_was_);
      player_was_ = p->position();
    }
    for (int s = 0; s < 6; ++s) {
      const std::size_t i = static_cast<std::size_t>(s);
      ScriptRef<RigidBody>& body = bodies_[i];
      if (!body) {
        const ObjectRef found = rt_.FindByTag(GameLogic::kTagsPilotos[i]);
        if (found) body = found->GetScript<RigidBody>();
      }
      Object* car = body ? &body->object() : nullptr;
      // A slot without a body counts as standing still, so a missing car shows up as a long stop.
      const bool stopped = !body || glm::length(body->velocity()) < 0.5f;
      double& t = still_[i];
      t = stopped ? t + rt_.time().frame_duration : 0.0;
      // Strictly greater: when several cars have stood equally long, the lowest slot keeps the
      // record.
      if (t > r.longest_stop_s) {
        r.longest_stop_s = t;
        r.longest_stop_slot = s;
        if (car) {
          r.longest_stop_at = {car->position().x, car->position().y, car->position().z};
          r.longest_stop_upright = car->up().y;
        }
      }
    }
  }
  // The order is copied once, in the frame the end is first seen.
  if (logic_ && logic_->GetFinalCarrera() && !ended_) {
    ended_ = true;
    for (int s = 0; s < 6; ++s) {
      r.final_positions[static_cast<std::size_t>(s)] = logic_->array_posiciones_finales_players[static_cast<std::size_t>(s)];
    }
  }
}

void RaceRecorder::Finish(StageRunResult& r) const {
  r.live_objects = seen_.live_objects;
  r.checkpoint_times = seen_.checkpoint_times;
  r.player_distance_m = seen_.player_distance_m;
  r.longest_stop_s = seen_.longest_stop_s;
  r.longest_stop_slot = seen_.longest_stop_slot;
  r.longest_stop_at = seen_.longest_stop_at;
  r.longest_stop_upright = seen_.longest_stop_upright;
  r.final_positions = seen_.final_positions;
  r.sim_seconds = rt_.time().time - t_race_;
  r.counters = last_;
  // The end of the race alone is not enough: slot 0 must also have counted its full number of
  // checkpoints.
  r.finished = ended_ && last_[0] >= GameLogic::kPosicionadoresCarrera;
  r.disqualified = VariablesGlobales::descalificado;
  r.abandoned = VariablesGlobales::abandonar_carrera;
  r.player_time = VariablesGlobales::tiempo_rally;
  r.player_position = VariablesGlobales::posicion_player_ultima_carrera;
  const int race = valores_guardados::LeerEntero(rt_.settings(), claves::kNumeroCarreraActual, -1);
  // -1 marks a slot with no stored points, which keeps it apart from a stored 0.
  for (int s = 0; s < 6; ++s) {
    r.points[static_cast<std::size_t>(s)] =
        valores_guardados::LeerEntero(rt_.settings(), claves::PuntuacionPlayer(s, race), -1);
  }
}

nlohmann::json StageReport(const StageRunResult& r) {
  nlohmann::json times = nlohmann::json::array();
  for (const auto& t : r.checkpoint_times) times.push_back(t);
  nlohmann::json j = {
      {"scene", r.scene},
      {"final_scene", r.final_scene},
      {"sim_seconds", r.sim_seconds},
      {"wall_seconds", r.wall_seconds},
      {"start_seconds", r.start_seconds},
      {"longest_stop_s", r.longest_stop_s},
      {"longest_stop_slot", r.longest_stop_slot},
      {"longest_stop_at", r.longest_stop_at},
      {"longest_stop_upright", r.longest_stop_upright},
      {"player_distance_m", r.player_distance_m},
      {"caught_failures", r.caught_failures},
      {"race",
       {{"finished", r.finished},
        {"disqualified", r.disqualified},
        {"abandoned", r.abandoned},
        {"player_time", r.player_time},
        {"player_position", r.player_position},
        {"counters", r.counters},
        {"final_positions", r.final_positions},
        {"points", r.points},
        {"checkpoint_times", times}}},
      {"progress_saved", r.progress_saved},
  };
  if (!r.progress_saved) j["save_problem"] = r.save_problem;
  return j;
}

void NoteProgressSaved(SettingsStore& store, StageRunResult& r) {
  // Flushing first makes the two answers below cover the writes that were still waiting.
  store.Flush();
  r.progress_saved = store.progress_saved();
  r.save_problem = store.save_problem();
}

}  // namespace rc

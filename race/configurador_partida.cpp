#include "race/configurador_partida.h"

#include "ai/control_coche_ia.h"
#include "platform/game.h"
#include "platform/log.h"
#include "state/variables_globales.h"
#include "vehicle/parametros_coche.h"

namespace rc {

std::string ConfiguradorPartida::RutaCochePlayer(int n) { return "Coches_Player/Coche_Rally_" + std::to_string(n); }

void ConfiguradorPartida::EstablecerCoche() {
  const int n = VariablesGlobales::coche_seleccionado;
  LogInfo("Coche seleccionado: {}", n);
  prefab_coche_player = ObjectTemplate{};
  if (n < 0 || n >= kNumeroCochesPlayer) return;
  if (const ObjectTemplate* t = Runtime::Current().FindTemplate(RutaCochePlayer(n))) prefab_coche_player = *t;
}

void ConfiguradorPartida::OnCreate() {
  EstablecerCoche();
  // Without the player's car there is no race to set up.
  if (!prefab_coche_player.build && prefab_coche_player.path.empty()) return;

  puntos_instanciar_coche = Find(kPuntoPlayer);
  const Object* punto_player = puntos_instanciar_coche.get();
  if (punto_player == nullptr) {
    LogError("ConfiguradorPartida: la escena no tiene '{}'", kPuntoPlayer);
    return;
  }
  player = Instantiate(prefab_coche_player, punto_player->position(), punto_player->rotation());

  for (int k = 0; k < kNumeroCochesIA; ++k) {
    array_puntos_instanciar_coches_ia[static_cast<std::size_t>(k)] = Find("Punto_" + std::to_string(k + 1));
  }
  for (std::size_t k = 0; k < kNumeroCochesIA; ++k) {
    // A missing grid point costs only its own car.
    const Object* punto = array_puntos_instanciar_coches_ia[k].get();
    if (punto == nullptr) {
      LogError("ConfiguradorPartida: la escena no tiene 'Punto_{}'", k + 1);
      continue;
    }
    array_coches_ia[k] = Instantiate(kCochesIA[k].plantilla, punto->position(), punto->rotation());
  }
  for (const ObjectRef& coche : array_coches_ia) {
    if (Object* o = coche.get()) o->set_name(kNombreCocheIA);
  }
  for (std::size_t k = 0; k < kNumeroCochesIA; ++k) {
    if (Object* o = array_coches_ia[k].get()) o->set_tag("Player_IA_" + std::to_string(k));
  }
  for (std::size_t k = 0; k < kNumeroCochesIA; ++k) {
    if (const Object* o = array_coches_ia[k].get()) {
      if (ControlCocheIA* ia = o->GetScript<ControlCocheIA>().get()) ia->SetCarril(static_cast<int>(k));
    }
  }
  EstablecerEngineTorqueIA();
}

void ConfiguradorPartida::EstablecerEngineTorqueIA() {
  if (const Object* p = player.get()) script_parametros_coche = p->GetScript<ParametrosCoche>();
  const ParametrosCoche* parametros = script_parametros_coche.get();
  if (parametros == nullptr) return;
  const float t = parametros->GetEngineTorque();
  for (std::size_t k = 0; k < kNumeroCochesIA; ++k) {
    const int torque = static_cast<int>(RandomRange(t + kCochesIA[k].cota_1, t + kCochesIA[k].cota_2));
    if (const Object* o = array_coches_ia[k].get()) {
      if (ControlCocheIA* ia = o->GetScript<ControlCocheIA>().get()) ia->SetEngineTorque(torque);
    }
  }
}

}  // namespace rc

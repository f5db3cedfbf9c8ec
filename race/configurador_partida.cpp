/*
 * Builds the starting grid in one pass during OnCreate: choose the player's template, place his
 * car, place the opponents, then label them and set their lanes and torques. Cars that cannot be
 * built are replaced where possible, and the steps after that skip empty references, so a partly
 * filled grid still works. Torques come last because they are read from the player's finished car.
 */
#include "race/configurador_partida.h"

#include <algorithm>

#include "ai/control_coche_ia.h"
#include "platform/game.h"
#include "platform/log.h"
#include "state/variables_globales.h"
#include "vehicle/parametros_coche.h"

namespace rc {

std::string ConfiguradorPartida::RutaCochePlayer(int n) { return "Coches_Player/Coche_Rally_" + std::to_string(n); }
std::string ConfiguradorPartida::RutaCocheIA(int n) { return "Coches_IA/Coche_IA_" + std::to_string(n); }

// OnCreate calls this only with a template in hand, so the fallback covers a car that was found
// but fails to build. The others are tried from 0 upwards, skipping the one that has just failed.
ObjectRef ConfiguradorPartida::CrearPlayer(const Object& punto) {
  const ObjectRef creado = Instantiate(prefab_coche_player, punto.position(), punto.rotation());
  if (creado) return creado;
  const int elegido = VariablesGlobales::coche_seleccionado;
  for (int n = 0; n < kNumeroCochesPlayer; ++n) {
    if (n == elegido) continue;
    const ObjectTemplate* t = Runtime::Current().FindTemplate(RutaCochePlayer(n));
    if (t == nullptr) continue;
    if (ObjectRef otro = Instantiate(*t, punto.position(), punto.rotation())) {
      LogError("ConfiguradorPartida: car {} cannot be built; the race runs with car {} instead", elegido, n);
      return otro;
    }
  }
  LogError("ConfiguradorPartida: car {} cannot be built, nor any other car; the race has no cars", elegido);
  return {};
}

ObjectRef ConfiguradorPartida::CrearCocheIA(std::size_t k, const Object& punto) {
  // True once an earlier opponent has used up every model; returning here keeps the final error to
  // a single log line.
  const bool ya_sin_modelos = std::all_of(modelo_roto_.begin(), modelo_roto_.end(), [](bool r) { return r; });
  if (ya_sin_modelos) return {};  // said once already
  const int propio = kCochesIA[k].modelo;
  // Its own model first, then the others in turn; a model found broken is
  // not tried again in this race.
  for (int i = 0; i < kModelosIA; ++i) {
    // Wraps around the model list: opponent 2 has model 3 and tries 3, 0, 1, 2.
    const int modelo = (propio + i) % kModelosIA;
    if (modelo_roto_[static_cast<std::size_t>(modelo)]) continue;
    const ObjectRef coche = Instantiate(RutaCocheIA(modelo), punto.position(), punto.rotation());
    if (!coche) {
      // Shared by all opponents, so the next one skips this model without another failed build.
      modelo_roto_[static_cast<std::size_t>(modelo)] = true;
      continue;
    }
    if (modelo != propio) {
      LogError("ConfiguradorPartida: opponent Player_IA_{}: {} cannot be built; {} races in its place", k,
               RutaCocheIA(propio), RutaCocheIA(modelo));
    }
    return coche;
  }
  LogError("ConfiguradorPartida: no opponent car can be built; the race runs without opponents");
  return {};
}

void ConfiguradorPartida::EstablecerCoche() {
  const int n = VariablesGlobales::coche_seleccionado;
  LogInfo("Coche seleccionado: {}", n);
  // Cleared first, so that a bad index or an unknown path leaves no earlier car behind; OnCreate
  // takes the empty template as the sign to stop.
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
  // Broken models are forgotten at each setup, before the first opponent is built.
  modelo_roto_ = {};
  player = CrearPlayer(*punto_player);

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
    array_coches_ia[k] = CrearCocheIA(k, *punto);
  }
  // The opponents share one name, so it is the tag set next, from Player_IA_0 to Player_IA_4, that
  // tells them apart.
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
  // Without a player's car, or without this script on it, the method leaves before touching any
  // opponent's torque.
  if (const Object* p = player.get()) script_parametros_coche = p->GetScript<ParametrosCoche>();
  const ParametrosCoche* parametros = script_parametros_coche.get();
  if (parametros == nullptr) return;
  const float t = parametros->GetEngineTorque();
  for (std::size_t k = 0; k < kNumeroCochesIA; ++k) {
    // With a player's torque of 100, opponent 0 draws between 106 and 110 and opponent 4 between
    // 84 and 88; 107.9 becomes 107. The draw comes before the car is looked up, so an absent car
    // uses one up as well.
    const int torque = static_cast<int>(RandomRange(t + kCochesIA[k].cota_1, t + kCochesIA[k].cota_2));
    if (const Object* o = array_coches_ia[k].get()) {
      if (ControlCocheIA* ia = o->GetScript<ControlCocheIA>().get()) ia->SetEngineTorque(torque);
    }
  }
}

}  // namespace rc

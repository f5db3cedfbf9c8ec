#pragma once
// Fills a circuit scene with the six cars of a race at creation, before any
// other script looks for them: the player's chosen car on its grid point,
// then the five opponents on theirs with their names, tags, lanes and engine
// torques around the player's.
#include <array>
#include <string>

#include "platform/handle.h"
#include "platform/runtime.h"
#include "platform/script.h"

namespace rc {

class ParametrosCoche;

class ConfiguradorPartida : public Script {
 public:
  static constexpr int kNumeroCochesIA = 5;
  static constexpr int kNumeroCochesPlayer = 14;  // "Coches_Player/Coche_Rally_0".."13"
  static constexpr const char* kPuntoPlayer = "PuntoInstanciarPlayer";
  static constexpr const char* kNombreCocheIA = "PlayerIA";

  // Per opponent k: its grid point is "Punto_" + (k + 1), its tag
  // "Player_IA_" + k, its lane k.
  static constexpr int kModelosIA = 4;  // "Coches_IA/Coche_IA_0".."3", looks that race alike
  struct CocheIA {
    int modelo;
    float cota_1;  // torque bounds around the player's, either order
    float cota_2;
  };
  static constexpr std::array<CocheIA, kNumeroCochesIA> kCochesIA = {{
      {2, 10.0f, 6.0f},
      {1, 6.0f, -4.0f},
      {3, -4.0f, -8.0f},
      {1, -8.0f, -12.0f},
      {0, -12.0f, -16.0f},
  }};

  ObjectRef puntos_instanciar_coche;  // "PuntoInstanciarPlayer"
  ObjectTemplate prefab_coche_player;  // chosen by EstablecerCoche; empty when none
  std::array<ObjectRef, kNumeroCochesIA> array_coches_ia{};
  std::array<ObjectRef, kNumeroCochesIA> array_puntos_instanciar_coches_ia{};  // "Punto_1".."Punto_5"
  ObjectRef player;
  ScriptRef<ParametrosCoche> script_parametros_coche;

  // Loads the template of VariablesGlobales::coche_seleccionado; for an index
  // outside 0..13 the field is left empty.
  void EstablecerCoche();
  // Gives each opponent a torque drawn between its bounds around the
  // player's engine torque, truncated toward zero.
  void EstablecerEngineTorqueIA();

  static std::string RutaCochePlayer(int n);
  static std::string RutaCocheIA(int n);

 private:
  // The chosen car, or when it cannot be built the first car that can, said
  // in the log: a race with another car loses the player nothing, an empty
  // race would lose him the race.
  ObjectRef CrearPlayer(const Object& punto);
  // Opponent k's model, or when it cannot be built another model in its
  // place; absent when no model can be built.
  ObjectRef CrearCocheIA(std::size_t k, const Object& punto);
  std::array<bool, kModelosIA> modelo_roto_{};

  void OnCreate() override;
};

}  // namespace rc

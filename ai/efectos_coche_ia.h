#pragma once
// An opponent's effects: dirt or snow spray, skid particles on asphalt and
// the ground shadow, refreshed twice a second; and, every frame, no grip and
// a push to the ground while the player's hit on this car lasts.
#include <optional>
#include <string>

#include "effects/efectos_coche.h"
#include "platform/handle.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/script.h"

namespace rc {

class ControlCocheIA;
class Colisionador;
class ParametrosCocheIA;

class EfectosCocheIA : public Script {
 public:
  static constexpr float kPeriodo = 0.5f;                 // s between effect updates
  static constexpr float kVelocidadEstela = 15.0f;        // m/s; spray only above
  static constexpr float kEmpujeAbajo = 0.5f;             // m/s of velocity change per physics tick
  // The four contacts of one update; empty = that wheel is in the air.
  using Contactos = EfectosCoche::Contactos;

  ScriptRef<Wheel> rueda_delantera_izquierda, rueda_delantera_derecha, rueda_trasera_izquierda,
      rueda_trasera_derecha;
  WheelContact ground_hit_rueda_delantera_izquierda, ground_hit_rueda_delantera_derecha,
      ground_hit_rueda_trasera_izquierda, ground_hit_rueda_trasera_derecha;
  ScriptRef<ParticleEmitter> estela_ruedas_tierra, estela_ruedas_nieve;
  ObjectRef objeto_estela_ruedas_tierra, objeto_estela_ruedas_nieve;  // editor
  EmissionSwitch emi_tierra, emi_nieve;
  ObjectRef objeto_particulas_derrape_asfalto;  // editor
  bool derrapando = false;
  float tiempo_ejecucion_bloque_codigo = 0.0f;
  std::string superficie;  // "" until the front wheels first share a tagged surface
  bool sobre_suelo = false;
  bool aplicamos_fuerza_auxiliar = false;
  ScriptRef<RigidBody> rigidbody_car;
  ObjectRef player;
  ObjectRef shadow;  // editor
  // Editor; the siblings are taken when left empty.
  ScriptRef<ControlCocheIA> script_control_monoplaza_ia;
  ScriptRef<Colisionador> script_colisionador;
  ScriptRef<ParametrosCocheIA> script_parametros_coche_ia;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsTick() override;

  // The half-second update at speed v (m/s) on the given contacts: spray,
  // contact check, surface naming, skid check.
  void ActualizarEfectos(float v, const Contactos& contactos);
  void EfectosEstela(float v);
  void ComprobarContactoSuperficie(const Contactos& contactos);
  void EfectosSuperficies(const std::optional<WheelContact>& delantera_derecha,
                          const std::optional<WheelContact>& delantera_izquierda);
  void EfectosParticulasDerrape();
  // Grip and the downward push while the player's hit on this car lasts.
  void ComprobarImpacto();

 private:
  void BuscarReferencias();
  Contactos LeerContactos() const;
};

}  // namespace rc

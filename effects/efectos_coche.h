#pragma once
// What the player's wheels touch becomes grip, skid particles, skid marks,
// spray and surface sounds; the exhaust flame fires on gear changes.
#include <optional>
#include <string>
#include <string_view>

#include "platform/handle.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/script.h"
#include "platform/sequence.h"
#include "vehicle/avisos_coche.h"

namespace rc {

class ParametrosCoche;
class ControlCochePlayer;
class Colisionador;
class ControlSonidosPlayer;

class EfectosCoche : public Script, public FuegoEscapeCoche {
 public:
  // Ground tags; the surface is the tag itself.
  static constexpr std::string_view kAsfalto = "Asfalto";
  static constexpr std::string_view kTierra = "Tierra";
  static constexpr std::string_view kNieve = "Nieve";
  static constexpr std::string_view kBaseTierra = "BaseTierra";
  static constexpr std::string_view kBaseNieve = "BaseNieve";
  static constexpr float kVelocidadEstela = 15.0f;     // m/s; spray only above
  static constexpr float kDuracionFuegoEscape = 0.2f;  // seconds

  // The four contacts of one physics tick; empty = that wheel is in the air.
  struct Contactos {
    std::optional<WheelContact> delantera_izquierda, delantera_derecha, trasera_izquierda, trasera_derecha;
  };

  ScriptRef<Wheel> rueda_delantera_izquierda, rueda_delantera_derecha, rueda_trasera_izquierda,
      rueda_trasera_derecha;
  WheelContact ground_hit_rueda_delantera_izquierda, ground_hit_rueda_delantera_derecha,
      ground_hit_rueda_trasera_izquierda, ground_hit_rueda_trasera_derecha;
  ScriptRef<ParticleEmitter> estela_ruedas_tierra, estela_ruedas_nieve;
  EmissionSwitch emi_tierra, emi_nieve;
  // Editor: the spray objects, the skid particle pairs, the skid-mark trail.
  ObjectRef objeto_estela_ruedas_tierra, objeto_estela_ruedas_nieve;
  ObjectRef objeto_particulas_derrape_tierra_0, objeto_particulas_derrape_tierra_1,
      objeto_particulas_derrape_nieve_0, objeto_particulas_derrape_nieve_1,
      objeto_particulas_derrape_asfalto_0, objeto_particulas_derrape_asfalto_1;
  ObjectRef trail_derrape_asfalto;
  std::string superficie;  // "" until the front wheels first share a tagged surface
  bool derrapando = false;
  bool sobre_suelo = false;  // all four wheels touch the ground
  ObjectRef shadow;          // editor
  ScriptRef<ParametrosCoche> script_parametros_coche;
  ScriptRef<ControlCochePlayer> script_control_coche_player;
  // Editor; the siblings are taken when left empty.
  ScriptRef<Colisionador> script_colisionador;
  ScriptRef<ControlSonidosPlayer> script_control_sonidos_player;
  ObjectRef fuego_escape;  // editor

  // Shows the flame for a moment; called on every gear change.
  void FuegoEscape() override;
  Sequence DesactivarFuegoEscape(float t);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnPhysicsTick() override;
  void OnFrame() override;

  // Each reads the wheels itself; the overloads take the contacts instead.
  void ComprobarContactoSuperficie();
  void ComprobarContactoSuperficie(const Contactos& contactos);
  void EfectosSuperficies();
  void EfectosSuperficies(const std::optional<WheelContact>& delantera_derecha,
                          const std::optional<WheelContact>& delantera_izquierda);
  void EfectosParticulasDerrape();
  // One physics tick on the given contacts.
  void ProcesarContactos(const Contactos& contactos);
  // Spray and gravel sound at speed v (m/s).
  void EfectosEstela(float v);

  // The first of the surface tags that both front wheels share, if any.
  static std::optional<std::string_view> SuperficieComun(std::string_view tag_a, std::string_view tag_b);
  // Whether a rear wheel's sideways slip (either side) reaches the threshold.
  static bool Derrape(bool sobre_suelo, float slip_trasera_derecha, float slip_trasera_izquierda, float minimo);

 private:
  Contactos LeerContactos() const;
};

}  // namespace rc

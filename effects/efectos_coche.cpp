/*
 * Turns wheel contacts into effects in two stages. Each physics tick stores the contacts, derives
 * sobre_suelo and superficie, passes the surface to the car's parameters and then switches skid
 * particles, marks and sound. Each frame combines that stored state with the car's speed to switch
 * the spray and the gravel sound. The order within a tick matters, because the skid step reads
 * what the two steps before it have written.
 */
#include "effects/efectos_coche.h"

#include <array>
#include <cmath>
#include <limits>

#include "effects/control_sonidos_player.h"
#include "platform/game.h"
#include "platform/object.h"
#include "vehicle/colisionador.h"
#include "vehicle/control_coche_player.h"
#include "vehicle/parametros_coche.h"

#include "vehicle/ayudas_ruedas.h"

namespace rc {

// Fills only references that are still empty, so editor choices win and OnFirstFrame can call it
// again to pick up what was not there the first time.
void EfectosCoche::OnCreate() {
  if (!script_parametros_coche) script_parametros_coche = object().GetScript<ParametrosCoche>();
  if (!script_control_coche_player) script_control_coche_player = object().GetScript<ControlCochePlayer>();
  if (!script_colisionador) script_colisionador = object().GetScript<Colisionador>();
  if (!script_control_sonidos_player) script_control_sonidos_player = object().GetScript<ControlSonidosPlayer>();
  if (!estela_ruedas_tierra) {
    if (const Object* o = objeto_estela_ruedas_tierra.get()) estela_ruedas_tierra = o->GetScript<ParticleEmitter>();
  }
  if (!estela_ruedas_nieve) {
    if (const Object* o = objeto_estela_ruedas_nieve.get()) estela_ruedas_nieve = o->GetScript<ParticleEmitter>();
  }
  // Built after the emitter lookups, since each switch is made from the emitter reference; the
  // second call rebuilds both from what has been found by then.
  emi_tierra = EmissionSwitch(estela_ruedas_tierra);
  emi_nieve = EmissionSwitch(estela_ruedas_nieve);
}

void EfectosCoche::OnFirstFrame() {
  // Scripts added to the car after this one outside a build are only there now.
  OnCreate();
  // The wheels come from the parameters script; without it the four references stay as they are.
  if (const ParametrosCoche* p = script_parametros_coche.get()) {
    rueda_delantera_izquierda = p->GetWheelColliderDelanteroIzquierdo();
    rueda_delantera_derecha = p->GetWheelColliderDelanteroDerecho();
    rueda_trasera_izquierda = p->GetWheelColliderTraseroIzquierdo();
    rueda_trasera_derecha = p->GetWheelColliderTraseroDerecho();
  }
}

// Lights the flame at once and leaves putting it out to a sequence, so the caller does not wait.
void EfectosCoche::FuegoEscape() {
  Activar(fuego_escape, true);
  StartSequence(DesactivarFuegoEscape(kDuracionFuegoEscape));
}

Sequence EfectosCoche::DesactivarFuegoEscape(float t) {
  co_await Wait(t);
  Activar(fuego_escape, false);
}

// The values are matched by position, so they must keep the order in which Contactos declares its
// members: front left, front right, rear left, rear right.
EfectosCoche::Contactos EfectosCoche::LeerContactos() const {
  return Contactos{Contacto(rueda_delantera_izquierda), Contacto(rueda_delantera_derecha),
                   Contacto(rueda_trasera_izquierda), Contacto(rueda_trasera_derecha)};
}

void EfectosCoche::OnPhysicsTick() {
  ComprobarContactoSuperficie();
  EfectosSuperficies();
  EfectosParticulasDerrape();
}

void EfectosCoche::ProcesarContactos(const Contactos& contactos) {
  ComprobarContactoSuperficie(contactos);
  // Right goes before left here, unlike in Contactos. Both have the same type, so swapping them
  // would still compile.
  EfectosSuperficies(contactos.delantera_derecha, contactos.delantera_izquierda);
  EfectosParticulasDerrape();
}

void EfectosCoche::ComprobarContactoSuperficie() { ComprobarContactoSuperficie(LeerContactos()); }

void EfectosCoche::ComprobarContactoSuperficie(const Contactos& c) {
  Guardar(ground_hit_rueda_delantera_izquierda, c.delantera_izquierda);
  Guardar(ground_hit_rueda_delantera_derecha, c.delantera_derecha);
  Guardar(ground_hit_rueda_trasera_izquierda, c.trasera_izquierda);
  Guardar(ground_hit_rueda_trasera_derecha, c.trasera_derecha);
  // One wheel in the air is enough to make this false. That hides the shadow and, through Derrape
  // and EfectosEstela, also ends the skid effects and the spray.
  sobre_suelo = c.delantera_izquierda && c.delantera_derecha && c.trasera_izquierda && c.trasera_derecha;
  Activar(shadow, sobre_suelo);
}

void EfectosCoche::EfectosSuperficies() {
  EfectosSuperficies(Contacto(rueda_delantera_derecha), Contacto(rueda_delantera_izquierda));
}

void EfectosCoche::EfectosSuperficies(const std::optional<WheelContact>& delantera_derecha,
                                      const std::optional<WheelContact>& delantera_izquierda) {
  // A front wheel in the air leaves the grip as the last tick set it.
  if (!delantera_derecha || !delantera_izquierda) return;
  Guardar(ground_hit_rueda_delantera_derecha, delantera_derecha);
  Guardar(ground_hit_rueda_delantera_izquierda, delantera_izquierda);
  // When the front wheels share no known tag, the former surface stays: after "Nieve", one wheel
  // on "Asfalto" and the other on "Tierra" still leaves "Nieve".
  if (auto comun = SuperficieComun(delantera_izquierda->tag, delantera_derecha->tag)) superficie = std::string(*comun);
  const Colisionador* colisionador = script_colisionador.get();
  // 1 while the collider script reports an impact, otherwise 0, also when there is no such script.
  const int efecto = colisionador != nullptr && colisionador->GetImpactando() ? 1 : 0;
  if (ParametrosCoche* p = script_parametros_coche.get()) p->EstablecerParametrosWheelColliders(efecto, superficie);
}

// Tags must match exactly, so "Tierra" with "BaseTierra" gives nothing, as does a shared tag
// outside these five. The view returned points at the class constant, not at an argument, so it
// outlives the tags passed in.
std::optional<std::string_view> EfectosCoche::SuperficieComun(std::string_view tag_a, std::string_view tag_b) {
  for (std::string_view s : {kBaseTierra, kBaseNieve, kTierra, kAsfalto, kNieve}) {
    if (tag_a == s && tag_b == s) return s;
  }
  return std::nullopt;
}

// The threshold itself counts as a skid. With a minimum of 0.3, slips of -0.35 and 0.1 give true,
// since one rear wheel is enough and the sign is ignored.
bool EfectosCoche::Derrape(bool en_suelo, float slip_trasera_derecha, float slip_trasera_izquierda, float minimo) {
  return en_suelo && (std::fabs(slip_trasera_derecha) >= minimo || std::fabs(slip_trasera_izquierda) >= minimo);
}

// Uses the rear slips stored by ComprobarContactoSuperficie, so that must have run earlier in the
// same tick.
void EfectosCoche::EfectosParticulasDerrape() {
  const ParametrosCoche* p = script_parametros_coche.get();
  // Without the car's threshold nothing counts as a skid.
  const float minimo = p != nullptr ? p->GetSidewaysSlipMinimoDerrape() : std::numeric_limits<float>::infinity();
  ControlSonidosPlayer* sonidos = script_control_sonidos_player.get();
  if (Derrape(sobre_suelo, ground_hit_rueda_trasera_derecha.sideways_slip,
              ground_hit_rueda_trasera_izquierda.sideways_slip, minimo)) {
    derrapando = true;
    // The sound does not depend on the surface: while superficie is still empty a skid is heard,
    // but no particles or marks are switched on.
    if (sonidos != nullptr) sonidos->SetMuteSonidoDerrape(false);
    // What an earlier surface showed stays until the skid ends.
    if (superficie == kAsfalto) {
      Activar(objeto_particulas_derrape_asfalto_0, true);
      Activar(objeto_particulas_derrape_asfalto_1, true);
      Activar(trail_derrape_asfalto, true);
    } else if (superficie == kTierra) {
      Activar(objeto_particulas_derrape_tierra_0, true);
      Activar(objeto_particulas_derrape_tierra_1, true);
      Activar(trail_derrape_asfalto, true);
    } else if (superficie == kNieve) {
      Activar(objeto_particulas_derrape_nieve_0, true);
      Activar(objeto_particulas_derrape_nieve_1, true);
      Activar(trail_derrape_asfalto, true);
    } else if (superficie == kBaseTierra) {
      // Base ground shares the particles of its plain counterpart but takes no marks, so the trail
      // is switched off even in mid-skid: going from "Tierra" to "BaseTierra" keeps the particles
      // and ends the trail.
      Activar(objeto_particulas_derrape_tierra_0, true);
      Activar(objeto_particulas_derrape_tierra_1, true);
      Activar(trail_derrape_asfalto, false);
    } else if (superficie == kBaseNieve) {
      Activar(objeto_particulas_derrape_nieve_0, true);
      Activar(objeto_particulas_derrape_nieve_1, true);
      Activar(trail_derrape_asfalto, false);
    }
    return;
  }
  derrapando = false;
  if (sonidos != nullptr) sonidos->SetMuteSonidoDerrape(true);
  // Everything goes off whatever the surface is now, because a skid that crossed surfaces can have
  // more than one pair showing.
  for (const ObjectRef* o : {&objeto_particulas_derrape_tierra_0, &objeto_particulas_derrape_tierra_1,
                             &objeto_particulas_derrape_asfalto_0, &objeto_particulas_derrape_asfalto_1,
                             &objeto_particulas_derrape_nieve_0, &objeto_particulas_derrape_nieve_1,
                             &trail_derrape_asfalto}) {
    Activar(*o, false);
  }
}

void EfectosCoche::OnFrame() {
  const ControlCochePlayer* control = script_control_coche_player.get();
  // Without the control script the speed counts as 0, which keeps the spray off.
  EfectosEstela(control != nullptr ? control->GetVelocidadRigidbody() : 0.0f);
}

void EfectosCoche::EfectosEstela(float v) {
  ControlSonidosPlayer* sonidos = script_control_sonidos_player.get();
  // Strictly above, so exactly 15 m/s gives no spray. sobre_suelo is the value left by the last
  // physics tick.
  const bool rapido = sobre_suelo && v > kVelocidadEstela;
  // Neither spray turns the other off: after dirt straight into snow both emit.
  if (rapido && (superficie == kTierra || superficie == kBaseTierra)) {
    emi_tierra.set_enabled(true);
    if (sonidos != nullptr) sonidos->SetMuteSonidoGravilla(false);
  } else if (rapido && (superficie == kNieve || superficie == kBaseNieve)) {
    emi_nieve.set_enabled(true);
    if (sonidos != nullptr) sonidos->SetMuteSonidoGravilla(false);
  } else {
    // Both are switched off here, since either or both may be emitting by now.
    emi_tierra.set_enabled(false);
    emi_nieve.set_enabled(false);
    if (sonidos != nullptr) sonidos->SetMuteSonidoGravilla(true);
  }
}

}  // namespace rc

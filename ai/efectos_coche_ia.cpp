/*
 * Drives an opponent car's surface effects from its wheel contacts and its reaction to being hit
 * by the player. Contacts are read at a slow interval and reduced to two shared values, whether
 * the car is fully grounded and which surface it is on, which the spray and skid steps then read.
 * The impact check runs each frame instead, and leaves a flag that the physics tick turns into a
 * downward push. References and wheels have to be resolved before the first contact reading.
 */
#include "ai/efectos_coche_ia.h"

#include <limits>

#include "ai/control_coche_ia.h"
#include "ai/parametros_coche_ia.h"
#include "platform/game.h"
#include "platform/object.h"
#include "vehicle/colisionador.h"

#include "vehicle/ayudas_ruedas.h"

namespace rc {

namespace {

ScriptRef<ParticleEmitter> Emisor(const ObjectRef& objeto) {
  const Object* o = objeto.get();
  return o != nullptr ? o->GetScript<ParticleEmitter>() : ScriptRef<ParticleEmitter>();
}

}  // namespace

// Only what is still missing, so the editor's choices stand.
void EfectosCocheIA::BuscarReferencias() {
  // The player comes first because the collision script below is looked up on that object.
  if (!player) player = FindByTag(ControlCocheIA::kTagPlayer);
  if (!script_colisionador) {
    if (const Object* p = player.get()) script_colisionador = p->GetScript<Colisionador>();
  }
  if (!rigidbody_car) rigidbody_car = object().GetScript<RigidBody>();
  if (!script_control_monoplaza_ia) script_control_monoplaza_ia = object().GetScript<ControlCocheIA>();
  if (!script_parametros_coche_ia) script_parametros_coche_ia = object().GetScript<ParametrosCocheIA>();
  if (!estela_ruedas_tierra) estela_ruedas_tierra = Emisor(objeto_estela_ruedas_tierra);
  if (!estela_ruedas_nieve) estela_ruedas_nieve = Emisor(objeto_estela_ruedas_nieve);
}

void EfectosCocheIA::OnCreate() {
  BuscarReferencias();
  // The switches wrap the emitters just found, so the lookup has to come before them. Both start
  // off until a spray update turns one on.
  emi_tierra = EmissionSwitch(estela_ruedas_tierra);
  emi_nieve = EmissionSwitch(estela_ruedas_nieve);
  emi_tierra.set_enabled(false);
  emi_nieve.set_enabled(false);
}

void EfectosCocheIA::OnFirstFrame() {
  // Added outside a build, the creation hook ran before the template's values.
  if (!estela_ruedas_tierra || !estela_ruedas_nieve) OnCreate();
  BuscarReferencias();
  // The wheels come from the sibling parameters script and must be set before the contacts are
  // read below.
  if (const ParametrosCocheIA* p = script_parametros_coche_ia.get()) {
    rueda_delantera_izquierda = p->GetWheelColliderDelanteroIzquierdo();
    rueda_delantera_derecha = p->GetWheelColliderDelanteroDerecho();
    rueda_trasera_izquierda = p->GetWheelColliderTraseroIzquierdo();
    rueda_trasera_derecha = p->GetWheelColliderTraseroDerecho();
  }
  // This first pass leaves out the spray but fills in the grounded state and surface that the
  // first timed update's spray step will read.
  const Contactos contactos = LeerContactos();
  ComprobarContactoSuperficie(contactos);
  EfectosSuperficies(contactos.delantera_derecha, contactos.delantera_izquierda);
  EfectosParticulasDerrape();
}

EfectosCocheIA::Contactos EfectosCocheIA::LeerContactos() const {
  return Contactos{Contacto(rueda_delantera_izquierda), Contacto(rueda_delantera_derecha),
                   Contacto(rueda_trasera_izquierda), Contacto(rueda_trasera_derecha)};
}

void EfectosCocheIA::OnFrame() {
  tiempo_ejecucion_bloque_codigo += FrameDuration();
  // The timer restarts from zero, so the remainder is dropped: with 0.2 s frames the update runs
  // on every third frame, at 0.6 s.
  if (tiempo_ejecucion_bloque_codigo > kPeriodo) {
    tiempo_ejecucion_bloque_codigo = 0.0f;
    const ControlCocheIA* control = script_control_monoplaza_ia.get();
    ActualizarEfectos(control != nullptr ? control->GetVelocidadRigidbody() : 0.0f, LeerContactos());
  }
  // Kept outside the timer so that a hit takes effect in the frame it is seen.
  ComprobarImpacto();
}

void EfectosCocheIA::OnPhysicsTick() {
  if (!aplicamos_fuerza_auxiliar) return;
  // A velocity change ignores mass, and it adds up per tick: ten ticks give 5 m/s downward.
  if (RigidBody* cuerpo = rigidbody_car.get()) cuerpo->AddForce(Vec3(0.0f, -kEmpujeAbajo, 0.0f), VelocityChange::VelocityChange);
}

// The spray step runs before the contacts are refreshed, so it works with the grounded state and
// surface of the previous update. The skid check comes last because it needs the new ones.
void EfectosCocheIA::ActualizarEfectos(float v, const Contactos& contactos) {
  EfectosEstela(v);
  ComprobarContactoSuperficie(contactos);
  EfectosSuperficies(contactos.delantera_derecha, contactos.delantera_izquierda);
  EfectosParticulasDerrape();
}

void EfectosCocheIA::EfectosEstela(float v) {
  if (!sobre_suelo) {
    emi_tierra.set_enabled(false);
    emi_nieve.set_enabled(false);
    return;
  }
  // Neither spray turns the other off.
  const bool rapido = v > kVelocidadEstela;
  if (rapido && (superficie == EfectosCoche::kTierra || superficie == EfectosCoche::kBaseTierra)) {
    emi_tierra.set_enabled(true);
  } else if (rapido && (superficie == EfectosCoche::kNieve || superficie == EfectosCoche::kBaseNieve)) {
    emi_nieve.set_enabled(true);
  } else {
    emi_tierra.set_enabled(false);
    emi_nieve.set_enabled(false);
  }
}

void EfectosCocheIA::ComprobarContactoSuperficie(const Contactos& c) {
  Guardar(ground_hit_rueda_delantera_izquierda, c.delantera_izquierda);
  Guardar(ground_hit_rueda_delantera_derecha, c.delantera_derecha);
  Guardar(ground_hit_rueda_trasera_izquierda, c.trasera_izquierda);
  Guardar(ground_hit_rueda_trasera_derecha, c.trasera_derecha);
  // One wheel in the air is enough to count as off the ground, which hides the shadow and stops
  // the spray at the next update.
  sobre_suelo = c.delantera_izquierda && c.delantera_derecha && c.trasera_izquierda && c.trasera_derecha;
  Activar(shadow, sobre_suelo);
  aplicamos_fuerza_auxiliar = !sobre_suelo;
}

void EfectosCocheIA::EfectosSuperficies(const std::optional<WheelContact>& delantera_derecha,
                                        const std::optional<WheelContact>& delantera_izquierda) {
  // With a front wheel in the air, or no surface common to both, the last known surface is kept.
  if (!delantera_derecha || !delantera_izquierda) return;
  if (auto comun = EfectosCoche::SuperficieComun(delantera_izquierda->tag, delantera_derecha->tag)) {
    superficie = std::string(*comun);
  }
}

void EfectosCocheIA::EfectosParticulasDerrape() {
  const ParametrosCocheIA* p = script_parametros_coche_ia.get();
  // Without the car's threshold nothing counts as a skid.
  const float minimo = p != nullptr ? p->GetSidewaysSlipMinimoDerrape() : std::numeric_limits<float>::infinity();
  if (EfectosCoche::Derrape(sobre_suelo, ground_hit_rueda_trasera_derecha.sideways_slip,
                            ground_hit_rueda_trasera_izquierda.sideways_slip, minimo)) {
    derrapando = true;
    // Opponents only have particles for asphalt.
    if (superficie == EfectosCoche::kAsfalto) Activar(objeto_particulas_derrape_asfalto, true);
    // Particles started on asphalt stay on if the skid carries on over another surface; they stop
    // when the skid ends.
    return;
  }
  derrapando = false;
  Activar(objeto_particulas_derrape_asfalto, false);
}

void EfectosCocheIA::ComprobarImpacto() {
  const Colisionador* c = script_colisionador.get();
  // The hit is matched by tag, so opponents sharing a tag would all react to it.
  const bool golpeado = c != nullptr && c->GetImpactando() && c->GetTagPlayerIAImpacto() == object().tag();
  if (ParametrosCocheIA* p = script_parametros_coche_ia.get()) {
    // Set on every call, so the normal setting returns by itself once the hit is over.
    p->EstablecerParametrosWheelColliders(golpeado ? ParametrosCocheIA::kEfectoImpacto
                                                   : ParametrosCocheIA::kEfectoNormal);
  }
  aplicamos_fuerza_auxiliar = golpeado;
}

}  // namespace rc

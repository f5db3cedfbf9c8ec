#include "vehicle/colisionador.h"

#include "platform/object.h"
#include "vehicle/avisos_coche.h"

namespace rc {

void Colisionador::OnCreate() {
  if (!script_control_sonidos_player) script_control_sonidos_player = object().GetScript<SonidoImpactoCoche>();
}

void Colisionador::OnDisable() {
  // Turning the car off ends the impact's sequence, so the state must not
  // stay raised with no one left to lower it.
  StopAllSequences();
  if (!impactando_con_ia) return;
  impactando_con_ia = false;
  if (!tag_player_ia.empty()) tag_player_ia = kSinOponente;
}

void Colisionador::OnCollisionEntry(const CollisionEntry& collision) {
  if (glm::length(collision.relative_velocity) > kVelocidadMinima) {
    StartSequence(EstablecerParametrosImpacto(kDuracionImpacto, collision));
  }
}

void Colisionador::SonidoImpacto() {
  if (SonidoImpactoCoche* sonidos = script_control_sonidos_player.get()) sonidos->EfectoSonidoImpacto();
}

// `col` is taken by value: the sequence outlives the caller's entry.
Sequence Colisionador::EstablecerParametrosImpacto(float t, CollisionEntry col) {
  const Object* otro = col.other.get();
  if (otro == nullptr || impactando_con_ia) co_return;  // the first qualifying hit owns the state
  const float v = glm::length(col.relative_velocity);
  if (otro->name() == kNombreOponente) {
    if (v <= kVelocidadMinima || v > kVelocidadMaximaOponente) co_return;
    SonidoImpacto();
    tag_player_ia = otro->tag();
    impactando_con_ia = true;
    co_await Wait(t);
    tag_player_ia = kSinOponente;
    impactando_con_ia = false;
  } else if (otro->tag() == kTagMuro) {
    if (v <= kVelocidadMinimaMuro) co_return;
    SonidoImpacto();
    impactando_con_ia = true;
    co_await Wait(t);
    impactando_con_ia = false;
  }
}

}  // namespace rc

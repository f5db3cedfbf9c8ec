#pragma once
// Wheel helpers that the player's and the opponents' car scripts share.
#include <array>
#include <optional>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/physics.h"

namespace rc {

// Writes the two stiffnesses into each wheel's curves; extremum and
// asymptote stay as they are.
inline void EstablecerRigidez(const std::array<ScriptRef<Wheel>, 4>& ruedas, float frontal, float lateral) {
  for (const ScriptRef<Wheel>& ref : ruedas) {
    Wheel* rueda = ref.get();
    if (rueda == nullptr) continue;
    FrictionCurve curva = rueda->forward_friction;
    curva.stiffness = frontal;
    rueda->forward_friction = curva;
    curva = rueda->sideways_friction;
    curva.stiffness = lateral;
    rueda->sideways_friction = curva;
  }
}

inline void Activar(const ObjectRef& objeto, bool activo) {
  if (Object* o = objeto.get()) o->SetActive(activo);
}

// The wheel's ground contact of the last step; empty in the air or without a wheel.
inline std::optional<WheelContact> Contacto(const ScriptRef<Wheel>& rueda) {
  const Wheel* w = rueda.get();
  WheelContact c;
  if (w == nullptr || !w->GetGroundContact(c)) return std::nullopt;
  return c;
}

// A contact record keeps the last ground the wheel touched.
inline void Guardar(WheelContact& registro, const std::optional<WheelContact>& contacto) {
  if (contacto) registro = *contacto;
}

}  // namespace rc

/*
 * Fits an opponent car, whose body and wheels already hang under the root, with the child objects
 * and scripts it needs to race. The wheels are looked up by name first, then the helper children
 * are made, and the parameter, control and effects scripts come last because they hold references
 * to those objects. The effects script is also given the other two scripts, which ties the three
 * together on one root.
 */
#include "content/cars/ai_car_scripts.h"

#include <fmt/format.h>

#include <array>
#include <string>

#include "ai/control_coche_ia.h"
#include "ai/efectos_coche_ia.h"
#include "ai/parametros_coche_ia.h"
#include "content/cars/car_settings_scripts.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/runtime.h"

namespace rc {

namespace {

constexpr std::array<const char*, 4> kRuedas = {"FrontRightWheelCollider", "FrontLeftWheelCollider",
                                                "RearRightWheelCollider", "RearLeftWheelCollider"};

// A child that is not found gives an empty reference, so a wrong name leaves the scripts without
// that wheel and raises no error here.
ScriptRef<Wheel> RuedaDe(const Object& root, const std::string& nombre) {
  const ObjectRef o = root.FindChild(nombre);
  return o ? o->GetScript<Wheel>() : ScriptRef<Wheel>();
}

// The layer is copied from the parent at the time of the call, so the parent must already have its
// own; BuildCarBody sets the root's before this runs.
Object& Hijo(Object& padre, const char* nombre, const Vec3& posicion) {
  Object& o = padre.runtime().CreateObject(nombre, &padre);
  o.set_layer(padre.layer());
  o.set_local_position(posicion);
  return o;
}

ParticleEmitter& Emisor(Object& o, float rate) {
  ParticleEmitter& e = o.AddScript<ParticleEmitter>();
  e.rate = rate;
  e.emitting = false;
  return e;
}

}  // namespace

void AttachAiScripts(Object& root, const CarSettings& car, int template_index) {
  const std::string sufijo = fmt::format("IA{}", template_index);
  const ScriptRef<Wheel> dd = RuedaDe(root, kRuedas[0] + sufijo);
  const ScriptRef<Wheel> di = RuedaDe(root, kRuedas[1] + sufijo);
  const ScriptRef<Wheel> td = RuedaDe(root, kRuedas[2] + sufijo);
  const ScriptRef<Wheel> ti = RuedaDe(root, kRuedas[3] + sufijo);

  const float ancho = car.body_size[0];
  const float largo = car.body_size[2];
  // This is the height of the body box's centre, by the same sum as in BuildCarBody: a body_height
  // of 0.3 and a box 1.0 high give 0.8.
  const float altura_media = car.body_height + car.body_size[1] * 0.5f;
  // Ray origins stand clear of the car's own box, so a ray's first hit is
  // never the car itself: forward from the front corners, sideways from just
  // ahead of and just behind the bumpers.
  const float delante = largo * 0.5f + 0.25f;
  // For a box 2 wide and 4 long, the front points are at x -0.7 and 0.7 with z 2.25, and the side
  // points are at z 2.25 and -2.25.
  Object& frontal_izquierdo = Hijo(root, kRayoFrontalIzquierdo, Vec3(-ancho * 0.35f, altura_media, delante));
  Object& frontal_derecho = Hijo(root, kRayoFrontalDerecho, Vec3(ancho * 0.35f, altura_media, delante));
  Object& lateral_delantero = Hijo(root, kRayoLateralDelantero, Vec3(0.0f, altura_media, delante));
  Object& lateral_trasero = Hijo(root, kRayoLateralTrasero, Vec3(0.0f, altura_media, -delante));

  // The body model is apart from the body's collider: hiding it far from the
  // player must not take the car's box out of the world.
  Object& malla = Hijo(root, kModeloCarroceria, Vec3(0.0f, altura_media, 0.0f));
  Object& alta = Hijo(root, kRuedasAltaCalidad, Vec3(0.0f));
  Object& baja = Hijo(root, kRuedasBajaCalidad, Vec3(0.0f));
  for (const char* rueda : kRuedas) {
    const ObjectRef modelo = root.FindChild(std::string("Modelo") + rueda + sufijo);
    if (!modelo) continue;
    // The place is read while the model is still the root's child. Both wheel sets sit at the
    // root's origin, so the same numbers put the low-quality wheel where the full model is.
    const Vec3 sitio = modelo->local_position();
    modelo->SetParent(&alta, true);
    Hijo(baja, "RuedaBajaCalidad", sitio);
  }
  baja.SetActive(false);

  Object& tierra = Hijo(root, kEstelaTierra, Vec3(0.0f, 0.0f, car.rear_z - 0.4f));
  Object& nieve = Hijo(root, kEstelaNieve, Vec3(0.0f, 0.0f, car.rear_z - 0.4f));
  Emisor(tierra, 60.0f);
  Emisor(nieve, 60.0f);
  Object& derrape = Hijo(root, kParticulasDerrapeAsfalto, Vec3(0.0f, 0.0f, car.rear_z));
  // The skid emitter is on from the start but its object is inactive, so the object's active state
  // is the switch; the two sprays are the other way round.
  Emisor(derrape, 30.0f).emitting = true;
  derrape.SetActive(false);
  Object& sombra = Hijo(root, kSombra, Vec3(0.0f, 0.02f - car.wheel_height, 0.0f));

  ParametrosCocheIA& p = root.AddScript<ParametrosCocheIA>();
  p.wheel_collider_delantero_derecho = dd;
  p.wheel_collider_delantero_izquierdo = di;
  p.wheel_collider_trasero_derecho = td;
  p.wheel_collider_trasero_izquierdo = ti;
  ApplyCarSettings(p, car);

  ControlCocheIA& control = root.AddScript<ControlCocheIA>();
  control.rueda_delantera_izquierda = di;
  control.rueda_delantera_derecha = dd;
  control.rueda_trasera_izquierda = ti;
  control.rueda_trasera_derecha = td;
  ApplyCarSettings(control, car);
  // Our cars top out near 45 m/s, so they brake for the slow corners from
  // rally-cross speeds on.
  control.velocidad_minima_frenada = 26.0f;
  control.array_puntos_raycast_frontales = {frontal_izquierdo.ref(), frontal_derecho.ref()};
  control.array_puntos_raycast_laterales = {lateral_delantero.ref(), lateral_trasero.ref()};
  control.mesh_car = malla.ref();
  control.ruedas_alta_calidad = alta.ref();
  control.ruedas_baja_calidad = baja.ref();

  EfectosCocheIA& efectos = root.AddScript<EfectosCocheIA>();
  efectos.objeto_estela_ruedas_tierra = tierra.ref();
  efectos.objeto_estela_ruedas_nieve = nieve.ref();
  efectos.objeto_particulas_derrape_asfalto = derrape.ref();
  efectos.shadow = sombra.ref();
  // Both scripts must have been added by now, as these references are made from their addresses.
  efectos.script_control_monoplaza_ia = ScriptRef<ControlCocheIA>(root.ref(), &control);
  efectos.script_parametros_coche_ia = ScriptRef<ParametrosCocheIA>(root.ref(), &p);
}

}  // namespace rc

#pragma once
// A player car for the vehicle tests: a rigid body with four child wheels and
// the parameter set, built in one go so every creation hook sees the rest.
#include <array>
#include <functional>
#include <string>

#include "platform/game.h"
#include "platform/physics.h"
#include "vehicle/parametros_coche.h"

namespace rc::prueba {

struct CochePrueba {
  ObjectRef objeto;
  RigidBody* cuerpo = nullptr;
  ParametrosCoche* parametros = nullptr;
  // Front-right, front-left, rear-right, rear-left, as the car walks them.
  std::array<Wheel*, 4> ruedas{};

  Wheel& dd() const { return *ruedas[0]; }
  Wheel& di() const { return *ruedas[1]; }
  Wheel& td() const { return *ruedas[2]; }
  Wheel& ti() const { return *ruedas[3]; }
};

// Tuning of the tests' car: round numbers that make every rule visible.
inline void TemplatePrueba(ParametrosCoche& p) {
  p.tipo_traccion = TipoTraccion::Total;
  p.engine_torque = 100.0f;
  p.min_input_frenos = 1.0f;
  p.max_input_frenos = 2.0f;
  p.min_sensibilidad_controles = 1.0f;
  p.max_sensibilidad_controles = 2.0f;
  p.ayuda_direccion = true;
  p.angulo_giro = 30;
  p.velocidad_comienzo_reduccion_giro = 15;
  p.divisor_drag = 20.0f;
  p.divisor_enderezar_direccion = 3.0f;
  p.centro_de_masa = -0.4f;
  p.altura_suspension = 0.3f;
  p.factor_stiffness_friccion_frontal_superficies_deslizantes = 0.5f;
  p.factor_stiffness_friccion_lateral_superficies_deslizantes = 0.6f;
  p.array_gear_ratio = {0.5f, 1.0f, 2.0f, 2.5f, 4.0f, 5.0f, 8.0f};
  p.curva_de_friccion = CurvaDeFriccion{0.3f, 1.4f, 0.9f, 1.1f, 1.0f, 0.25f, 1.2f, 0.7f, 0.95f, 0.8f};
}

// Adds the car's body, wheels and parameter set to `coche` (call inside a
// build); `extra` sets the template before the creation hooks run.
inline CochePrueba ArmarCoche(Object& coche, const std::function<void(ParametrosCoche&)>& extra = {}) {
  CochePrueba c;
  c.objeto = coche.ref();
  c.cuerpo = &coche.AddScript<RigidBody>();
  c.cuerpo->mass = 1200.0f;
  const std::array<const char*, 4> nombres = {"FrontRightWheel", "FrontLeftWheel", "RearRightWheel", "RearLeftWheel"};
  const std::array<Vec3, 4> sitios = {Vec3(0.8f, 0.3f, 1.3f), Vec3(-0.8f, 0.3f, 1.3f), Vec3(0.8f, 0.3f, -1.3f),
                                      Vec3(-0.8f, 0.3f, -1.3f)};
  std::array<ScriptRef<Wheel>, 4> refs;
  for (int i = 0; i < 4; ++i) {
    Object& o = CreateObject(nombres[i], &coche);
    o.set_local_position(sitios[i]);
    c.ruedas[i] = &o.AddScript<Wheel>();
    refs[i] = ScriptRef<Wheel>(o.ref(), c.ruedas[i]);
  }
  c.parametros = &coche.AddScript<ParametrosCoche>();
  TemplatePrueba(*c.parametros);
  c.parametros->wheel_collider_delantero_derecho = refs[0];
  c.parametros->wheel_collider_delantero_izquierdo = refs[1];
  c.parametros->wheel_collider_trasero_derecho = refs[2];
  c.parametros->wheel_collider_trasero_izquierdo = refs[3];
  if (extra) extra(*c.parametros);
  return c;
}

}  // namespace rc::prueba

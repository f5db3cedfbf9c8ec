/*
 * Copies a car's settings into the fields of its wheels and scripts, with one overload for each
 * kind. The player's script takes engine, brakes and steering as well, while the opponent's values
 * are split between its parameter and control scripts. Both parameter scripts build their friction
 * curve from the same two curves the wheels are given, so a change to one of these copies has to
 * be made in the others.
 */
#include "content/cars/car_settings_scripts.h"

#include "ai/control_coche_ia.h"
#include "ai/parametros_coche_ia.h"
#include "platform/physics.h"
#include "vehicle/parametros_coche.h"

namespace rc {

void ApplyCarSettings(Wheel& wheel, const CarSettings& car) {
  wheel.radius = car.wheel_radius;
  wheel.mass = car.wheel_mass;
  wheel.suspension_distance = car.suspension_distance;
  wheel.spring = car.spring;
  wheel.damper = car.damper;
  wheel.target_position = car.target_position;
  wheel.forward_friction = car.forward_friction;
  wheel.sideways_friction = car.sideways_friction;
}

void ApplyCarSettings(ParametrosCoche& p, const CarSettings& car) {
  p.tipo_traccion = car.traction;
  p.engine_torque = car.engine_torque;
  p.max_input_frenos = car.max_brake;
  p.min_input_frenos = car.min_brake;
  // The starting brake value is asked of p itself, so the car's two limits are written first; the
  // sensitivity below follows the same order.
  p.input_frenos = p.InputFrenosPredeterminado();
  p.max_sensibilidad_controles = car.max_sensitivity;
  p.min_sensibilidad_controles = car.min_sensitivity;
  p.sensibilidad_controles = p.SensibilidadPredeterminada();
  p.ayuda_direccion = car.steering_assist;
  p.angulo_giro = car.steer_angle;
  p.velocidad_comienzo_reduccion_giro = car.steer_reduction_speed;
  p.divisor_drag = car.drag_divisor;
  p.divisor_enderezar_direccion = car.counter_steer_divisor;
  p.centro_de_masa = car.centre_of_mass_height;
  p.altura_suspension = car.suspension_distance;
  p.factor_stiffness_friccion_lateral_superficies_deslizantes = car.slippery_sideways_factor;
  p.factor_stiffness_friccion_frontal_superficies_deslizantes = car.slippery_forward_factor;
  p.sideways_slip_minimo_derrape = car.skid_sideways_slip;
  // assign replaces the whole list, so applying settings again does not add gears to the old ones.
  p.array_gear_ratio.assign(car.gear_ratios.begin(), car.gear_ratios.end());
  p.curva_de_friccion = CurvaDeFriccion::DesdeCurvas(car.forward_friction, car.sideways_friction);
}

void ApplyCarSettings(ParametrosCocheIA& p, const CarSettings& car) {
  p.sideways_slip_minimo_derrape = car.skid_sideways_slip;
  p.altura_suspension = car.suspension_distance;
  p.curva_de_friccion = CurvaDeFriccion::DesdeCurvas(car.forward_friction, car.sideways_friction);
}

void ApplyCarSettings(ControlCocheIA& control, const CarSettings& car) {
  control.array_marchas.assign(car.gear_ratios.begin(), car.gear_ratios.end());
  control.divisor_drag = car.drag_divisor;
  // The same setting goes to centro_de_masa on the player's script.
  control.altura_centro_de_masa = car.centre_of_mass_height;
}

}  // namespace rc

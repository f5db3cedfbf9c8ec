/*
 * Builds the cars for display from the same settings as the player's cars, but with no rigid body
 * or driving scripts. The body, shadow and wheels are placed directly at the height they would
 * have at rest.
 */
#include "content/cars/show_car_templates.h"

#include <fmt/format.h>

#include "content/cars/ai_car_scripts.h"
#include "content/cars/car_data.h"
#include "content/cars/car_settings_scripts.h"
#include "content/cars/car_templates.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "vehicle/rueda_coches_exposicion.h"

namespace rc {
namespace {

struct Esquina {
  const char* nombre;
  float lado;  // +1 right
  bool delante;
};
constexpr Esquina kEsquinas[] = {
    {"RuedaDelanteraDerecha", 1.0f, true},
    {"RuedaDelanteraIzquierda", -1.0f, true},
    {"RuedaTraseraDerecha", 1.0f, false},
    {"RuedaTraseraIzquierda", -1.0f, false},
};

}  // namespace

std::string ShowCarTemplate(int index) { return fmt::format("Coches_Exposicion/Coche_Exposicion_{}", index); }

void BuildShowCar(Object& root, const CarSettings& car) {
  Runtime& rt = root.runtime();
  // Everything stands as the car stands at rest: the wheels' tops at the
  // height where the springs carry the car, over a floor kAlturaSobreSuelo
  // below the origin.
  const float reposo = car.suspension_distance * (1.0f - car.target_position) + car.wheel_radius;
  // Added to wheel_height below, this puts the mounting point exactly reposo above the floor; the
  // body moves by the same amount, so it keeps its place over the wheels.
  const float bajada = reposo - kAlturaSobreSuelo - car.wheel_height;
  Object& carroceria = rt.CreateObject(kModeloCarroceria, &root);
  carroceria.set_local_position(Vec3(0.0f, bajada + car.body_height + car.body_size[1] * 0.5f, 0.0f));
  rt.CreateObject(kSombra, &root).set_local_position(Vec3(0.0f, 0.02f - kAlturaSobreSuelo, 0.0f));

  for (const Esquina& e : kEsquinas) {
    Object& o = rt.CreateObject(e.nombre, &root);
    o.set_local_position(Vec3(e.lado * car.track_half, bajada + car.wheel_height, e.delante ? car.front_z : car.rear_z));
    Wheel& wheel = o.AddScript<Wheel>();
    ApplyCarSettings(wheel, car);
    wheel.ray_layer_mask = kMascaraRuedas;
    Object& modelo = rt.CreateObject(std::string("Modelo") + e.nombre, &root);
    // The centre stands one radius above the floor, so the tyre just touches it.
    modelo.set_local_position(Vec3(o.local_position().x, -kAlturaSobreSuelo + car.wheel_radius, o.local_position().z));
    rt.CreateObject("Llanta", &modelo);
    modelo.AddScript<RuedaCochesExposicion>().wheel_collider_rueda = o.GetScript<Wheel>();
  }
}

void RegisterShowCarTemplates(Runtime& runtime) {
  for (int i = 0; i < kPlayerCars; ++i) {
    // The lookup waits until the template runs, so a left-out car fails there and not at
    // registration.
    runtime.RegisterTemplate(ShowCarTemplate(i), [i](Object& root) { BuildShowCar(root, GamePlayerCar(i)); });
  }
}

}  // namespace rc

/*
 * Builds the physical cars as trees of objects and registers a template for each. A template looks
 * up its car's settings when it runs, has BuildCarBody make the rigid body, box and wheels, and
 * then adds what a player or an opponent needs. The later steps find the wheels by name, so the
 * corner names and the suffix must be the same where they are made and where they are looked up.
 * The player's steps also rely on this order, because they take references to objects the earlier
 * ones made.
 */
#include "content/cars/car_templates.h"

#include "content/cars/ai_car_scripts.h"
#include "content/cars/car_data.h"
#include "content/cars/car_settings_scripts.h"
#include "content/cars/show_car_templates.h"

#include <fmt/format.h>

#include "platform/game.h"
#include "effects/control_sonidos_player.h"
#include "content/scenes/race_cameras.h"
#include "content/sounds/game_sounds.h"
#include "effects/efectos_coche.h"
#include "platform/audio.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "vehicle/materiales_coche.h"
#include "vehicle/rpm.h"
#include "vehicle/rueda.h"
#include "vehicle/colisionador.h"
#include "vehicle/control_coche_player.h"
#include "vehicle/parametros_coche.h"

namespace rc {
namespace {

// One corner of the car. BuildCarBody and BuildPlayerCar walk the same table, which keeps the
// names they make and look up alike.
struct WheelPlace {
  const char* name;
  float side;   // +1 right
  bool front;
};
constexpr WheelPlace kWheels[] = {
    {"FrontRightWheelCollider", 1.0f, true},
    {"FrontLeftWheelCollider", -1.0f, true},
    {"RearRightWheelCollider", 1.0f, false},
    {"RearLeftWheelCollider", -1.0f, false},
};

}  // namespace

// Expects a root without a body or wheels yet, since it adds them without looking for existing
// ones. The suffix ends the names of the wheels and their models.
void BuildCarBody(Object& root, const CarSettings& car, const std::string& suffix) {
  Runtime& rt = root.runtime();
  root.set_layer(kCarLayer);
  RigidBody& body = root.AddScript<RigidBody>();
  body.mass = car.mass;
  body.angular_drag = 0.05f;

  // The body box sits on the wheel tops' plane, a little above the ground.
  Object& shell = rt.CreateObject("Carroceria", &root);
  shell.set_layer(kCarLayer);
  // body_height is the underside of the box, and a box is placed by its centre: an underside at
  // 0.3 and a height of 1.2 put the centre at 0.3 + 0.6 = 0.9.
  shell.set_local_position(Vec3(0.0f, car.body_height + car.body_size[1] * 0.5f, 0.0f));
  BoxCollider& box = shell.AddScript<BoxCollider>();
  box.size = Vec3(car.body_size[0], car.body_size[1], car.body_size[2]);
  box.friction = 0.3f;

  for (const WheelPlace& w : kWheels) {
    Object& o = rt.CreateObject(std::string(w.name) + suffix, &root);
    o.set_layer(kCarLayer);
    // With a track_half of 0.75 the right wheels stand at x = 0.75 and the left ones at -0.75.
    o.set_local_position(Vec3(w.side * car.track_half, car.wheel_height, w.front ? car.front_z : car.rear_z));
    Wheel& wheel = o.AddScript<Wheel>();
    ApplyCarSettings(wheel, car);
    // The mask has all bits set but the wall layer's, so the wheel's ray passes through walls.
    wheel.ray_layer_mask = kMascaraRuedas;
    // The visible wheel: follows the physics wheel's pose.
    Object& model = rt.CreateObject(std::string(w.name).replace(0, 0, "Modelo") + suffix, &root);
    // Starts below the wheel's mounting point by the target share of the travel: 0.3 * 0.5 = 0.15.
    model.set_local_position(o.local_position() - Vec3(0.0f, car.suspension_distance * car.target_position, 0.0f));
    // A separate child, which BuildPlayerCar hands to Rueda as rueda_rotacion_x.
    rt.CreateObject("Llanta", &model);
  }
}

namespace {

ScriptRef<Wheel> WheelOf(Object& root, const char* name, const std::string& suffix) {
  // Gives an empty reference when the root has no child of that name.
  const ObjectRef o = root.FindChild(std::string(name) + suffix);
  return o ? o->GetScript<Wheel>() : ScriptRef<Wheel>();
}

// Spray, skid marks, the exhaust flame and the shadow: plain objects that
// the effects switch on and off.
void AddEffects(Object& root) {
  Runtime& rt = root.runtime();
  EfectosCoche& fx = root.AddScript<EfectosCoche>();
  auto child = [&](const char* name, const Vec3& at) -> Object& {
    Object& o = rt.CreateObject(name, &root);
    o.set_local_position(at);
    return o;
  };
  // The two sprays and the shadow are left active here; the skid particles, the trail and the
  // flame start switched off.
  Object& tierra = child("EstelaRuedasTierra", Vec3(0.0f, 0.1f, -2.0f));
  tierra.AddScript<ParticleEmitter>();
  fx.objeto_estela_ruedas_tierra = tierra.ref();
  Object& nieve = child("EstelaRuedasNieve", Vec3(0.0f, 0.1f, -2.0f));
  nieve.AddScript<ParticleEmitter>();
  fx.objeto_estela_ruedas_nieve = nieve.ref();
  // The pointer to a member says which field of EfectosCoche gets the object, so one loop can fill
  // all six.
  struct Skid {
    const char* name;
    ObjectRef EfectosCoche::*field;
    float side;
  };
  const Skid skids[] = {
      {"ParticulasDerrapeTierra_0", &EfectosCoche::objeto_particulas_derrape_tierra_0, -1.0f},
      {"ParticulasDerrapeTierra_1", &EfectosCoche::objeto_particulas_derrape_tierra_1, 1.0f},
      {"ParticulasDerrapeNieve_0", &EfectosCoche::objeto_particulas_derrape_nieve_0, -1.0f},
      {"ParticulasDerrapeNieve_1", &EfectosCoche::objeto_particulas_derrape_nieve_1, 1.0f},
      {"ParticulasDerrapeAsfalto_0", &EfectosCoche::objeto_particulas_derrape_asfalto_0, -1.0f},
      {"ParticulasDerrapeAsfalto_1", &EfectosCoche::objeto_particulas_derrape_asfalto_1, 1.0f},
  };
  for (const Skid& k : skids) {
    // A side of -1 gives x = -0.8, left of the centre line, and +1 gives 0.8.
    Object& o = child(k.name, Vec3(0.8f * k.side, 0.05f, -1.3f));
    o.AddScript<ParticleEmitter>();
    o.SetActive(false);
    fx.*(k.field) = o.ref();
  }
  Object& trail = child("TrailDerrapeAsfalto", Vec3(0.0f, 0.02f, -1.3f));
  trail.SetActive(false);
  fx.trail_derrape_asfalto = trail.ref();
  Object& flame = child("FuegoEscape", Vec3(0.4f, 0.35f, -2.1f));
  flame.SetActive(false);
  fx.fuego_escape = flame.ref();
  fx.shadow = child("Sombra", Vec3(0.0f, 0.02f, 0.0f)).ref();
}

void AddSounds(Object& root) {
  Runtime& rt = root.runtime();
  // The names are ControlSonidosPlayer's own constants, so a renamed object has to be renamed
  // there.
  const std::pair<std::string_view, std::string_view> sounds[] = {
      {ControlSonidosPlayer::kObjetoMotor, kEngineClips[0]},  // the car's own engine is chosen at creation
      {ControlSonidosPlayer::kObjetoMotorRalenti, kIdleClip},
      {ControlSonidosPlayer::kObjetoGravilla, kGravelClip},
      {ControlSonidosPlayer::kObjetoDerrape, kSkidClip},
      {ControlSonidosPlayer::kObjetoImpacto, kImpactClip},
  };
  for (const auto& [name, clip] : sounds) {
    SoundSource& s = rt.CreateObject(std::string(name), &root).AddScript<SoundSource>();
    s.clip = std::string(clip);
    // Heard from the chase camera a few metres back; the surface noises
    // fade out within a few car lengths of it.
    s.min_distance = 4.0f;
    s.max_distance = 60.0f;
    // Just the engine and the idle sound loop, and of the five the idle is the one set to play
    // from creation, at a low volume.
    if (name == ControlSonidosPlayer::kObjetoMotor) s.loop = true;
    if (name == ControlSonidosPlayer::kObjetoMotorRalenti) {
      s.loop = true;
      s.volume = 0.3f;
      s.play_on_create = true;
    }
  }
  // Added last, when the five sound objects already stand under the root.
  root.AddScript<ControlSonidosPlayer>();
}

}  // namespace

void BuildPlayerCar(Object& root, const CarSettings& car, int index) {
  root.set_tag("Player");
  const std::string suffix = "Player";
  // Has to come first: the wheel references, the body reference and the wheel models used below
  // are all made here.
  BuildCarBody(root, car, suffix);
  // Passes the height of the roof and the length of the body: an underside at 0.3 and a height of
  // 1.2 give 1.5.
  AddCarCameraPoints(root, car.body_height + car.body_size[1], car.body_size[2]);

  ParametrosCoche& p = root.AddScript<ParametrosCoche>();
  ApplyCarSettings(p, car);
  p.wheel_collider_delantero_derecho = WheelOf(root, "FrontRightWheelCollider", suffix);
  p.wheel_collider_delantero_izquierdo = WheelOf(root, "FrontLeftWheelCollider", suffix);
  p.wheel_collider_trasero_derecho = WheelOf(root, "RearRightWheelCollider", suffix);
  p.wheel_collider_trasero_izquierdo = WheelOf(root, "RearLeftWheelCollider", suffix);

  root.AddScript<ControlCochePlayer>();
  root.AddScript<Colisionador>();
  root.AddScript<RPM>();
  AddEffects(root);
  AddSounds(root);
  root.AddScript<MaterialesCoche>();

  // Each visible wheel follows its physics wheel.
  const ScriptRef<RigidBody> body = root.GetScript<RigidBody>();
  for (const WheelPlace& w : kWheels) {
    const ObjectRef model = root.FindChild(std::string("Modelo") + w.name + suffix);
    if (!model) continue;
    Rueda& rueda = model->AddScript<Rueda>();
    rueda.wheel_collider_rueda = WheelOf(root, w.name, suffix);
    rueda.rueda_rotacion_x = model->FindChild("Llanta");
    rueda.rigidbody_car = body;
    // Degrees of turn per unit of distance rolled: a radius of 0.3 has a circumference of about
    // 1.885, so 360 / 1.885 is about 191.
    rueda.velocidad_giro = 360.0f / (2.0f * 3.14159265f * car.wheel_radius);
  }
  (void)index;
}

void RegisterCarTemplates(Runtime& runtime) {
  for (int i = 0; i < kPlayerCars; ++i) {
    // The index is captured by value because the function outlives the loop. The settings are
    // looked up inside it, so a car that was left out throws CarUnavailable when it is built and
    // does not stop the others from being registered.
    runtime.RegisterTemplate(fmt::format("Coches_Player/Coche_Rally_{}", i), [i](Object& root) {
      BuildPlayerCar(root, GamePlayerCar(i), i);
    });
  }
  for (int i = 0; i < kAiCars; ++i) {
    runtime.RegisterTemplate(fmt::format("Coches_IA/Coche_IA_{}", i), [i](Object& root) {
      const CarSettings& car = GameAiCar(i);
      // The suffix for opponent 2 is "IA2", the ending AttachAiScripts expects for the same index.
      BuildCarBody(root, car, fmt::format("IA{}", i));
      AttachAiScripts(root, car, i);
    });
  }
  RegisterShowCarTemplates(runtime);
}

}  // namespace rc

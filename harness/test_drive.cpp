/*
 * Measures one car's acceleration, braking and cornering by driving it on the proving ground with
 * simulated fingers. TestDrive builds its own Runtime, waits for the start, then runs three phases
 * in a fixed order, each starting from the state the last one left: the throttle phase supplies
 * the speed that braking is measured from, and braking brings the car down before the circle.
 * RunTestDrive checks the arguments, calls it and prints the figures as JSON. Times come from the
 * runtime's clock, so results do not depend on how fast the machine runs the frames.
 */
#include "harness/test_drive.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "content/cars/car_data.h"
#include "content/content.h"
#include "content/scenes/pista_pruebas.h"
#include "platform/audio.h"
#include "platform/game.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/screen_image.h"
#include "race/gestionar_salida.h"
#include "state/variables_globales.h"
#include "vehicle/control_coche_player.h"

namespace rc {
namespace {

// Separate ids, so the steering finger can stay down while the accelerator finger is pressed and
// released.
constexpr int kAccelerator = 0, kBrake = 1, kSteer = 2;  // fingers

// Looks the zone up in the running scene and dereferences it unchecked, so the scene must be
// loaded and contain that zone.
Vec2 ZoneCentre(const char* zone) { return Find(zone)->GetScript<ScreenImage>()->rect.Centre(); }

}  // namespace

TestDriveResult TestDrive(int car, const std::string& surface, std::uint32_t seed) {
  TestDriveResult r;
  r.car = car;
  r.surface = surface;
  if (std::string problem = PlayerCarProblem(car); !problem.empty()) {
    r.error = std::move(problem);
    return r;
  }
  RuntimeOptions ro;
  ro.seed = seed;
  Runtime rt(ro);  // the store stays in memory: a test drive changes no settings
  rt.AddSystem(MakePhysicsWorld());
  rt.AddSystem(MakeHeadlessAudio(rt));
  RegisterContent(rt);
  // The selected car is a global that outlives this Runtime, so the value found here is put back
  // before returning.
  const int saved_car = VariablesGlobales::coche_seleccionado;
  const int saved_mode = VariablesGlobales::control_seleccionado;
  VariablesGlobales::coche_seleccionado = car;
  PistaPruebas::superficie = surface;
  rt.LoadSceneNow(PistaPruebas::kEscena);
  rt.Frame();

  const ObjectRef player = rt.FindByTag("Player");
  const ScriptRef<RigidBody> body = player ? player->GetScript<RigidBody>() : ScriptRef<RigidBody>();
  const ScriptRef<ControlCochePlayer> controller =
      player ? player->GetScript<ControlCochePlayer>() : ScriptRef<ControlCochePlayer>();
  if (!body || !controller) {
    VariablesGlobales::coche_seleccionado = saved_car;
    r.error = fmt::format("car {} was not created on the proving ground: see the errors above", car);
    return r;
  }
  const ScriptRef<GestionarSalida> lights = Find("GameLogic")->GetScript<GestionarSalida>();
  Input& input = rt.input();
  // Converts m/s to km/h, so 10 m/s reads 36. Vertical motion counts too, as the whole velocity
  // vector is measured.
  auto speed_kmh = [&] { return glm::length(body->velocity()) * 3.6; };
  auto now = [&] { return rt.time().time; };
  // Latches: one NaN or infinity leaves finite false for the rest of the drive.
  auto check = [&](double v) { r.finite = r.finite && std::isfinite(v); };

  // Waits at most 1200 frames for the start signal, then goes on either way; the log line tells
  // which it was.
  for (int i = 0; i < 60 * 20 && !lights->GetSalidaPermitida(); ++i) rt.Frame();
  LogInfo("test drive: start {} at {:.2f} s, car at ({:.2f}, {:.2f}, {:.2f})", lights->GetSalidaPermitida(), now(),
          player->position().x, player->position().y, player->position().z);

  // Full throttle from a standstill.
  input.PressFinger(kAccelerator, ZoneCentre("ControlACELERADOR"));
  const double t0 = now();
  while (now() - t0 < 15.0) {
    rt.Frame();
    const double v = speed_kmh();
    check(v);
    // The negative start value means "not reached yet", so only the first frame at 100 or more is
    // recorded.
    if (r.zero_to_100_s < 0 && v >= 100.0) r.zero_to_100_s = now() - t0;
    r.top_gear = std::max(r.top_gear, controller->GetMarchaActual());
  }
  r.speed_after_15s_kmh = speed_kmh();
  {
    WheelContact c;
    const auto w = player->FindChild("FrontLeftWheelColliderPlayer")->GetScript<Wheel>();
    LogInfo("test drive: after 15 s at ({:.1f}, {:.2f}, {:.1f}), wheel grounded {} torque {:.0f} rpm {:.0f}",
            player->position().x, player->position().y, player->position().z, w->GetGroundContact(c),
            w->motor_torque, w->rpm());
  }

  // Full brake to a stop; the distance counts from the moment it passes 100 km/h.
  input.ReleaseFinger(kAccelerator);
  input.PressFinger(kBrake, ZoneCentre("ControlFRENAR"));
  // Taken before braking starts. A car that only got to 80 would count as crossed on its first
  // braking frame, and this flag keeps its distance at -1.
  const bool from_above = speed_kmh() > 100.0;
  bool crossed = false;
  Vec3 at_100(0.0f);
  const double t1 = now();
  while (now() - t1 < 40.0) {
    rt.Frame();
    const double v = speed_kmh();
    check(v);
    if (!crossed && v <= 100.0) {
      crossed = true;
      at_100 = player->position();
    }
    // A car held on the brake may start rolling back without any frame reading under 1 km/h, so a
    // velocity against its forward axis ends the phase as well.
    const bool backwards = glm::dot(body->velocity(), player->forward()) < 0.0f;
    if (v < 1.0 || backwards) break;
  }
  // The straight line between the two points, not the path driven.
  if (from_above && crossed) r.braking_100_0_m = glm::length(player->position() - at_100);
  input.ReleaseFinger(kBrake);
  // Gives the release a frame of its own before the steering finger goes down.
  rt.Frame();

  // A steady circle: full right lock, the throttle held around 35 km/h.
  input.PressFinger(kSteer, ZoneCentre("ControlDERECHA"));
  const double t2 = now();
  double lateral_sum = 0, speed_sum = 0;
  int samples = 0;
  bool on_throttle = false;
  while (now() - t2 < 25.0) {
    // A simple on-off control: below 35 km/h the finger goes down, at 35 or above it lifts.
    // on_throttle remembers the finger's state, so input is sent only when it changes.
    const bool want = speed_kmh() < 35.0;
    if (want && !on_throttle) input.PressFinger(kAccelerator, ZoneCentre("ControlACELERADOR"));
    if (!want && on_throttle) input.ReleaseFinger(kAccelerator);
    on_throttle = want;
    rt.Frame();
    // The first 15 s let the circle settle; only the last 10 s are averaged.
    if (now() - t2 > 15.0) {
      const double v = glm::length(body->velocity());
      const double yaw_rate = std::abs(body->angular_velocity().y);
      // On a steady circle the sideways acceleration is speed times yaw rate: 10 m/s at 0.5 rad/s
      // is 5 m/s², or about 0.51 g. The absolute value above makes the turning direction
      // irrelevant.
      lateral_sum += v * yaw_rate / 9.81;
      speed_sum += v * 3.6;
      ++samples;
    }
  }
  r.lateral_g = samples > 0 ? lateral_sum / samples : 0.0;
  r.circle_speed_kmh = samples > 0 ? speed_sum / samples : 0.0;
  // A NaN in any sample carries through the sum into this mean, so one check covers the whole
  // phase.
  check(r.lateral_g);

  VariablesGlobales::coche_seleccionado = saved_car;
  VariablesGlobales::control_seleccionado = saved_mode;
  return r;
}

int RunTestDrive(const AppOptions& options) {
  if (options.test_drive_car < 0 || options.test_drive_car > 13) {
    std::fprintf(stderr, "rallycross: --test-drive takes a car from 0 to 13, got %d\n", options.test_drive_car);
    return 2;
  }
  static const char* kSurfaces[] = {"Tierra", "Asfalto", "Nieve", "BaseTierra", "BaseNieve"};
  // Compares text, not pointers, because options.surface is a std::string.
  if (std::find(std::begin(kSurfaces), std::end(kSurfaces), options.surface) == std::end(kSurfaces)) {
    std::fprintf(stderr, "rallycross: unknown surface '%s' (Tierra, Asfalto, Nieve, BaseTierra, BaseNieve)\n",
                 options.surface.c_str());
    return 2;
  }
  const TestDriveResult r = TestDrive(options.test_drive_car, options.surface, options.seed);
  if (!r.error.empty()) {
    std::fprintf(stderr, "rallycross: --test-drive %d: %s\n", options.test_drive_car, r.error.c_str());
    return 1;
  }
  // Turns the -1 of a figure that was never measured into JSON null, so it cannot be taken for a
  // real value.
  auto or_null = [](double v) { return v < 0 ? nlohmann::json(nullptr) : nlohmann::json(v); };
  const nlohmann::json report = {
      {"car", r.car},
      {"surface", r.surface},
      {"zero_to_100_s", or_null(r.zero_to_100_s)},
      {"speed_after_15s_kmh", r.speed_after_15s_kmh},
      {"top_gear", r.top_gear},
      {"braking_100_0_m", or_null(r.braking_100_0_m)},
      {"lateral_g", r.lateral_g},
      {"circle_speed_kmh", r.circle_speed_kmh},
      {"finite", r.finite},
  };
  if (options.report) std::printf("%s\n", report.dump().c_str());
  else std::printf("%s\n", report.dump(2).c_str());
  // The report is printed first, so a drive with non-finite values still shows its figures but
  // ends with exit code 1.
  return r.finite ? 0 : 1;
}

}  // namespace rc

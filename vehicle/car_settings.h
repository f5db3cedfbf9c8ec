#pragma once
// One car's settings: what makes one car drive unlike another. The game reads
// them once from content/cars/cars.json (its "base" block with each car's own
// differences laid over it); the car templates build the body and the wheels
// from them and fill the car's scripts with them.
//
// The member initialisers below are the only defaults in the code: the car
// scripts' field initialisers take theirs from kDefaultCarSettings. They are
// the values of the data file's base car.
//
// Units: metres, kilograms, seconds, newtons; angles in degrees; speeds in m/s
// unless a name says km/h. Car axes: x right, y up, z forward, from the car
// object's origin (the plane of the wheels' tops sits wheel_height above it).
#include <array>
#include <string>

#include "platform/physics.h"
#include "vehicle/tipo_traccion.h"

namespace rc {

// Two curves are the same when all five values are.
constexpr bool operator==(const FrictionCurve& a, const FrictionCurve& b) {
  return a.extremum_slip == b.extremum_slip && a.extremum_value == b.extremum_value &&
         a.asymptote_slip == b.asymptote_slip && a.asymptote_value == b.asymptote_value &&
         a.stiffness == b.stiffness;
}

struct CarSettings {
  std::string name;  // the car's name, never empty in the data file

  // ---- engine and drag
  TipoTraccion traction = TipoTraccion::Total;
  // N·m at the engine, before the gear ratio; > 0. In a race an opponent
  // drives with the torque the race set-up derives from the player's car, so
  // an opponent's own value serves a lone opponent (tests, tuning).
  float engine_torque = 120.0f;
  // Per gear 0..6, dimensionless, > 0. Wheel torque = engine_torque / ratio ×
  // throttle, so a larger ratio gives less torque.
  std::array<float, 7> gear_ratios{1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f};
  // Metres: the body's drag (per second) is its speed in m/s / this, never
  // below 0.2 per second; e.g. 300 gives drag 0.1 per second at 30 m/s.
  float drag_divisor = 300.0f;

  // ---- body
  float mass = 1200.0f;                                // kg, the body alone
  std::array<float, 3> body_size{1.8f, 1.0f, 4.1f};    // m, the body box's width (x), height (y), length (z)
  float body_height = 0.3f;                            // m, the box's floor above the car's origin
  float centre_of_mass_height = 0.15f;                 // m, y of the centre of mass in the car's own axes

  // ---- wheels: top suspension points at (±track_half, wheel_height, front_z / rear_z)
  float track_half = 0.78f;           // m, > 0
  float front_z = 1.28f;              // m, ahead of rear_z
  float rear_z = -1.28f;              // m
  float wheel_height = 0.3f;          // m
  float wheel_radius = 0.32f;         // m
  float wheel_mass = 20.0f;           // kg per wheel, for its spin inertia
  float suspension_distance = 0.25f;  // m of travel, each wheel
  float spring = 32000.0f;            // N/m per wheel
  float damper = 3800.0f;             // N·s/m per wheel
  float target_position = 0.5f;       // 0..1, the rest point as a fraction of the travel (0 fully extended)
  // Slips and force factors as FrictionCurve says; the stiffnesses are the
  // dimensionless factors on grippy surfaces.
  FrictionCurve forward_friction{0.25f, 1.8f, 0.8f, 1.5f, 1.0f};
  FrictionCurve sideways_friction{0.2f, 1.3f, 0.6f, 0.9f, 1.0f};
  // Dimensionless multipliers of the stiffnesses on slippery surfaces ("BaseTierra", "BaseNieve").
  float slippery_sideways_factor = 0.7f;
  float slippery_forward_factor = 0.8f;
  // Dimensionless: the |sideways slip| of a rear wheel from which it counts as skidding.
  float skid_sideways_slip = 0.25f;

  // ---- steering
  int steer_angle = 32;            // degrees of the front wheels at full input, positive right
  int steer_reduction_speed = 12;  // m/s above which the usable input shrinks (full up to this + 10)
  float counter_steer_divisor = 3.0f;  // dimensionless, the assist's counter-steer = -last angle / this
  bool steering_assist = true;         // the assist when the player has stored no choice

  // ---- ranges of the driver settings of the pause menu (min <= max)
  float min_brake = 1.0f;  // brake strength, the magnitude of the reverse throttle (dimensionless)
  float max_brake = 1.5f;
  float min_sensitivity = 2.0f;  // steering sensitivity: per second for buttons, a gain for tilt and wheel
  float max_sensitivity = 5.0f;

  bool operator==(const CarSettings&) const = default;
};

// Not constexpr: clang 14 with this standard library cannot make a std::string at compile time.
inline const CarSettings kDefaultCarSettings{};

}  // namespace rc

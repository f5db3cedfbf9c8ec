#pragma once
// The tuning of every car, read from one data file (content/cars/cars.json).
//
// Each car is the file's "base" values with the car's own values laid over
// them, so a car lists only what makes it different. Units: metres,
// kilograms, newton-metres, newtons per metre; angles in degrees; speeds in
// m/s unless the name says km/h. Car axes: x right, y up, z forward, origin
// at the centre of the body box's floor.
#include <array>
#include <string>
#include <vector>

namespace rc {

struct FrictionData {
  float extremum_slip = 0, extremum_value = 0, asymptote_slip = 0, asymptote_value = 0, stiffness = 0;
};

struct CarData {
  std::string name;
  int traction = 2;                 // 0 front, 1 rear, 2 four-wheel drive
  float mass = 1200;                // kg
  std::array<float, 3> body_size{}; // box width, height, length
  float body_height = 0.3f;         // ground clearance of the box's floor at rest (visual only)
  // Wheels: top suspension points at (+-track_half, wheel_height, front_z / rear_z).
  float track_half = 0.8f;
  float front_z = 1.3f;
  float rear_z = -1.3f;
  float wheel_height = 0.35f;
  float wheel_radius = 0.33f;
  float wheel_mass = 20;
  float suspension_distance = 0.2f; // travel, m
  float spring = 35000;             // N/m per wheel
  float damper = 4500;              // N s/m per wheel
  float target_position = 0.5f;
  FrictionData forward;
  FrictionData sideways;
  float engine_torque = 150;                // before the gear ratio
  std::array<float, 7> gear_ratios{};       // torque = engine_torque / ratio
  int steer_angle = 30;                     // degrees at full input
  int steer_reduction_speed = 15;           // m/s where steering starts to shrink
  float drag_divisor = 300;                 // air drag = speed / divisor
  float counter_steer_divisor = 3;          // assist counter-steer = -angle / divisor
  float centre_of_mass_height = 0.2f;
  float slippery_sideways_factor = 0.7f;    // stiffness multipliers off the track
  float slippery_forward_factor = 0.8f;
  float skid_sideways_slip = 0.25f;         // rear sideways slip that counts as a skid
  float min_brake = 0.5f, max_brake = 1.5f; // brake-strength setting range
  float min_sensitivity = 1.5f, max_sensitivity = 4.0f;
  bool steering_assist = true;
};

struct CarCatalogue {
  std::vector<CarData> player;  // 14 cars, "Coches_Player/Coche_Rally_<n>"
  std::vector<CarData> ai;      // 4 cars, "Coches_IA/Coche_IA_<n>"
};

struct CarCatalogueLoad {
  CarCatalogue cars;
  std::string error;  // "" when loaded; else names the file and the field
};

CarCatalogueLoad LoadCarCatalogue(const std::string& path);
CarCatalogueLoad ParseCarCatalogue(const std::string& text, const std::string& source_name);

// The catalogue of the game's own data file, loaded once.
const CarCatalogue& GameCars();

}  // namespace rc

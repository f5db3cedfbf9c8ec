#pragma once
// The tuning tool: drives one car on the proving ground through the touch
// zones of control mode 0 (full throttle for 15 s, full brake to a stop, then
// a steady circle) and reports the figures cars are compared by.
#include <string>

#include "harness/app_options.h"

namespace rc {

struct TestDriveResult {
  int car = 0;
  std::string surface;
  double zero_to_100_s = -1;       // -1: never reached
  double speed_after_15s_kmh = 0;
  int top_gear = 0;
  double braking_100_0_m = -1;     // -1: never braked from 100
  double lateral_g = 0;
  double circle_speed_kmh = 0;
  bool finite = true;
  std::string error;  // "" when the drive ran; else why there was none
};

TestDriveResult TestDrive(int car, const std::string& surface, std::uint32_t seed);
int RunTestDrive(const AppOptions& options);

}  // namespace rc

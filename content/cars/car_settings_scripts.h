#pragma once
// The one place where a car's settings reach its wheels and its scripts: each
// function fills the fields of one script that the settings decide and leaves
// the rest (wheel references, ray origins, models) to the template.
#include "vehicle/car_settings.h"

namespace rc {

class ControlCocheIA;
class ParametrosCoche;
class ParametrosCocheIA;
class Wheel;

// Suspension and friction curves; the wheel's place is the body's business.
void ApplyCarSettings(Wheel& wheel, const CarSettings& car);
void ApplyCarSettings(ParametrosCoche& p, const CarSettings& car);
void ApplyCarSettings(ParametrosCocheIA& p, const CarSettings& car);
// Gear ratios, drag divisor and centre of mass; the torque is the race set-up's.
void ApplyCarSettings(ControlCocheIA& control, const CarSettings& car);

}  // namespace rc

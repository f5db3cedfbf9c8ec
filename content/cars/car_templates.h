#pragma once
// Object templates of the cars, built from the car data file:
// "Coches_Player/Coche_Rally_0".."13" and "Coches_IA/Coche_IA_0".."3".
#include "vehicle/car_settings.h"
#include "platform/runtime.h"

namespace rc {

inline constexpr int kPlayerCars = 14;
inline constexpr int kAiCars = 4;
// Layer of car bodies; checkpoints and limit volumes use kTriggerLayer.
inline constexpr int kCarLayer = 8;
inline constexpr int kTriggerLayer = 9;
// Walls stand on their own layer: cars hit them, wheels never stand on them
// (a car pressed against a wall would otherwise climb it on its tyres).
inline constexpr int kWallLayer = 10;
// The ground (terrain, track surface, run-off): the wheels stand on it, the
// opponents' look-out rays leave it out.
inline constexpr int kGroundLayer = 11;
inline constexpr int kMascaraRuedas = ~(1 << kWallLayer);  // what the cars' wheels stand on

void RegisterCarTemplates(Runtime& runtime);

// The physical car: body, body box, four wheels named like
// "FrontRightWheelColliderPlayer" (corner, then the suffix), each with its visual child.
void BuildCarBody(Object& root, const CarSettings& car, const std::string& suffix);
void BuildPlayerCar(Object& root, const CarSettings& car, int index);

}  // namespace rc

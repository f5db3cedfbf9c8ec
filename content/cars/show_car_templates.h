#pragma once
// The showroom's cars: "Coches_Exposicion/Coche_Exposicion_0".."13", each
// the body and four wheels of the player's car of the same index, without a
// body to simulate or a driver. Each visible wheel stands where its wheel's
// ray meets the showroom floor, which lies kAlturaSobreSuelo below the show
// car's origin.
#include <string>

#include "platform/runtime.h"
#include "vehicle/car_settings.h"

namespace rc {

inline constexpr float kAlturaSobreSuelo = 0.6f;  // m, the show car's origin over the floor

std::string ShowCarTemplate(int index);
void RegisterShowCarTemplates(Runtime& runtime);
void BuildShowCar(Object& root, const CarSettings& car);

}  // namespace rc

#pragma once
// The showroom's models: a wide tiled floor and the turntable the cars
// stand on. Windowed runs only, like every model.
#include "platform/object.h"

namespace rc {

// `suelo`: the room's floor, its top at the object's origin. `plataforma`:
// the turntable, its top `alto` above the floor, at the object's origin.
void DressShowroom(Object& suelo, Object& plataforma, float radio, float alto);

}  // namespace rc

#pragma once
// Drawing shared by the race screen's pictures and the settings page's.
#include "platform/picture.h"

namespace rc {

// The race screen's steering wheel (rim, three spokes, hub, the yellow mark
// at the top), centred at (cx, cy), `radius` to the rim's outer edge.
void PaintSteeringWheel(Picture& p, float cx, float cy, float radius, Color rim, Color hub);

}  // namespace rc

#pragma once
// A mark left on the ground behind an object while it is active (skid
// marks): a renderer lays ribbons of the given width where the object has
// been, one per lateral offset (along the object's right), fading over
// their lifetime. Switching the object off ends a ribbon; switching it on
// starts a new one. Pictures only: the game's logic never sees them.
#include <vector>

#include "platform/math.h"
#include "platform/script.h"

namespace rc {

class Trail : public Script {
 public:
  float width = 0.22f;                 // metres
  float lifetime = 8.0f;               // seconds of scaled time
  Color color{0.05f, 0.05f, 0.05f, 0.55f};
  std::vector<float> lateral_offsets{0.0f};  // metres along the object's right
  float min_step = 0.4f;               // metres between the points of a ribbon
};

}  // namespace rc
